#include "platform/render/RenderSystem.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Lifecycle.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/errors.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/RenderDevice.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Texture.hpp"
#include "platform/render/material_programs.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

RenderSystem::RenderSystem(Engine& engine, RenderDevice& device)
    : _engine(engine), _device(device), _effects(device) {
    if (s_current != nullptr) {
        throw InvalidOperationError("Another render system is already running.");
    }
    s_current = this;
    // The scene loaded before the first frame lays itself out on the screen's size.
    _engine.Screen().SetSize(_device.Width(), _device.Height());
    _engine.SetRenderHook([this] { OnFrame(); });
}

RenderSystem::~RenderSystem() {
    _engine.SetRenderHook({});
    s_current = nullptr;
}

void RenderSystem::OnFrame() {
    if (!_onDemand) {
        RenderFrame();
        return;
    }
    _engine.Screen().SetSize(_device.Width(), _device.Height());
    _frameDrawn = false;
}

void RenderSystem::RenderFrame() {
    _engine.Screen().SetSize(_device.Width(), _device.Height());
    _frameDrawn = true;
    _stats = {};
    const std::vector<Camera*> cameras = Camera::AllCameras();
    _device.SetClip(std::nullopt);
    // Black wherever no camera clears (the bars beside a letter-boxed camera), unless one
    // camera clears the whole screen anyway.
    const bool screenCleared = std::any_of(cameras.begin(), cameras.end(), [this](const Camera* camera) {
        const Rect pixels = camera->PixelRect();
        return !camera->TargetTexture() && camera->ClearFlags() == CameraClearFlags::SolidColor && pixels.x <= 0.0f &&
               pixels.y <= 0.0f && pixels.x + pixels.width >= static_cast<float>(_device.Width()) &&
               pixels.y + pixels.height >= static_cast<float>(_device.Height());
    });
    if (!screenCleared) {
        _device.Clear({0, 0, 0, 255}, {0, 0, _device.Width(), _device.Height()});
    }
    if (cameras.empty()) {
        return;
    }
    const std::vector<Renderer*> renderers = ActiveRenderers();
    for (const Camera* camera : cameras) {
        if (!camera->TargetTexture()) {
            RenderCamera(*camera, renderers, _device);
            _effects.Apply(*camera, DeviceArea(*camera, _device.Height()));
        }
    }
    _device.SetClip(std::nullopt);
}

bool RenderSystem::RenderToTargetTexture(const Camera& camera) {
    const std::shared_ptr<Texture>& target = camera.TargetTexture();
    if (!target || !target->IsAlive() || target->Width() <= 0 || target->Height() <= 0) {
        return false;
    }
    const int width = target->Width();
    const int height = target->Height();
    if (!_offscreen || _offscreen->Width() != width || _offscreen->Height() != height) {
        _offscreen = _device.CreateOffscreen(width, height);
    }
    if (!_offscreen) {
        return false;
    }
    _offscreen->SetClip(std::nullopt);
    RenderCamera(camera, ActiveRenderers(), *_offscreen);
    _offscreen->SetClip(std::nullopt);
    target->MutablePixels() = _offscreen->ReadPixels({0, 0, width, height});
    target->Apply();
    return true;
}

std::vector<Renderer*> RenderSystem::ActiveRenderers() const {
    std::vector<Renderer*> renderers;
    for (Component* component : Lifecycle::CollectActive(_engine.Scenes().WalkOrder())) {
        if (auto* renderer = dynamic_cast<Renderer*>(component)) {
            renderers.push_back(renderer);
        }
    }
    return renderers;
}

RectInt RenderSystem::DeviceArea(const Camera& camera, int height) {
    const Rect pixels = camera.PixelRect();
    return {static_cast<int>(std::lround(pixels.x)), height - static_cast<int>(std::lround(pixels.y + pixels.height)),
            static_cast<int>(std::lround(pixels.width)), static_cast<int>(std::lround(pixels.height))};
}

void RenderSystem::RenderCamera(const Camera& camera, const std::vector<Renderer*>& renderers, RenderDevice& device) {
    ++_stats.cameras;
    const int height = device.Height();
    const Rect pixels = camera.PixelRect();
    const RectInt area = DeviceArea(camera, height);
    device.SetClip(area);
    if (camera.ClearFlags() == CameraClearFlags::SolidColor) {
        device.Clear(Color32::FromColor(camera.BackgroundColor()), area);
    }

    _items.clear();
    for (Renderer* renderer : renderers) {
        if (camera.SeesLayer(renderer->Object().Layer())) {
            _items.push_back(
                {renderer, renderer->SortingOrder(), renderer->Object().transform().Position().z});
        }
    }
    for (const ImmediateDraw& draw : Graphics::FrameDraws()) {
        if (draw.SeenBy(camera)) {
            _items.push_back({nullptr, draw.sortingOrder, draw.Z(), &draw});
        }
    }
    SortForDrawing(_items);

    // World to device pixels: x grows right, device y grows down from the top.
    const Rect view = camera.ViewRect();
    const float sx = pixels.width / view.width;
    const float sy = pixels.height / view.height;
    const float ox = pixels.x - view.x * sx;
    const float oy = static_cast<float>(height) - pixels.y + view.y * sy;

    _list.Clear();
    for (const DrawItem& item : _items) {
        const ImmediateDraw* immediate = item.immediate;
        const Mesh* mesh = immediate != nullptr ? immediate->mesh.get() : item.renderer->DrawnMesh();
        const std::shared_ptr<const Material> material =
            immediate != nullptr ? immediate->material : item.renderer->SharedMaterial();
        if (mesh == nullptr || !mesh->IsAlive() || !material || !material->IsAlive() || mesh->Triangles().empty()) {
            continue;
        }
        const Matrix4x4 toWorld =
            immediate != nullptr ? immediate->matrix : item.renderer->Object().transform().LocalToWorldMatrix();
        _points.clear();
        for (const Vector3& vertex : mesh->Vertices()) {
            const Vector3 world = toWorld.MultiplyPoint3x4(vertex);
            _points.push_back({ox + world.x * sx, oy - world.y * sy});
        }
        FindMaterialProgram(material->Shader())({*mesh, *material, _points}, _list);
        ++_stats.renderers;
    }
    _stats.triangles += _list.TriangleCount();
    _stats.batches += static_cast<int>(_list.Batches().size());
    device.Draw(_list);
}

Image RenderSystem::ReadScreenPixels(RectInt area) {
    if (_onDemand && !_frameDrawn) {
        RenderFrame();
    }
    // From the lower left to the device's upper left.
    return _device.ReadPixels({area.x, _device.Height() - area.y - area.height, area.width, area.height});
}

}  // namespace platform
