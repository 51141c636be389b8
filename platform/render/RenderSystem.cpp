#include "platform/render/RenderSystem.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Lifecycle.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/io/errors.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/PointPlacement.hpp"
#include "platform/render/RenderDevice.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Texture.hpp"
#include "platform/render/material_programs.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// A frame whose vertices all lie less than this many pixels from where the last frame drawn
// put them (and is otherwise the same) shows nothing new: the backdrop's slow drift moves
// a tenth of a pixel a frame, and is drawn again once it has moved half a pixel.
constexpr float StillShift = 0.5f;

// Rows of a picture read back at a time.
constexpr int ReadBandRows = 64;

}  // namespace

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
    const std::vector<Camera*> all = Camera::AllCameras();
    std::vector<const Camera*> cameras;
    for (const Camera* camera : all) {
        if (!camera->TargetTexture()) {
            cameras.push_back(camera);
        }
    }
    const std::vector<Renderer*>& renderers = ActiveRenderers();
    if (_lists.size() < cameras.size()) {
        _lists.resize(cameras.size());
    }
    // What later cameras paint over opaquely is left out of earlier ones, and cameras under
    // an opaque quad over the whole screen are not drawn at all, nor their lists built (their
    // scenes still run). An image effect reads what lies under its camera: nothing drawn
    // after it hides anything from it or from the cameras before it.
    std::size_t first = 0;
    _hidden.assign(cameras.size(), {});
    std::vector<RectInt> later;
    for (std::size_t i = cameras.size(); i-- > 0;) {
        BuildList(*cameras[i], renderers, _device.Height(), _lists[i]);
        if (_effects.HasEffects(*cameras[i])) {
            later.clear();
        }
        _hidden[i] = later;
        // The first camera has none under it to hide anything from.
        if (i == 0) {
            break;
        }
        _device.SetClip(DeviceArea(*cameras[i], _device.Height()));
        const std::vector<RectInt> covers = _device.Occluders(_lists[i]);
        const bool wholeScreen = std::any_of(covers.begin(), covers.end(), [this](const RectInt& r) {
            return r.x <= 0 && r.y <= 0 && r.x + r.width >= _device.Width() && r.y + r.height >= _device.Height();
        });
        if (wholeScreen) {
            first = i;
            break;
        }
        later.insert(later.end(), covers.begin(), covers.end());
    }
    _device.SetClip(std::nullopt);
    _unchanged = _skipUnchanged && SameAsLastFrame(cameras, first);
    if (_unchanged) {
        return;
    }
    // Black wherever no camera clears (the bars beside a letter-boxed camera), unless one
    // camera clears the whole screen anyway. The still part of the frame comes from the
    // kept layer.
    const bool screenCleared = first > 0 || std::any_of(cameras.begin(), cameras.end(), [this](const Camera* camera) {
        const Rect pixels = camera->PixelRect();
        return camera->ClearFlags() == CameraClearFlags::SolidColor && pixels.x <= 0.0f && pixels.y <= 0.0f &&
               pixels.x + pixels.width >= static_cast<float>(_device.Width()) &&
               pixels.y + pixels.height >= static_cast<float>(_device.Height());
    });
    std::vector<CachedLayer::Pass> passes;
    for (std::size_t i = first; i < cameras.size(); ++i) {
        const Camera& camera = *cameras[i];
        passes.push_back({camera.InstanceId(), DeviceArea(camera, _device.Height()),
                          camera.ClearFlags() == CameraClearFlags::SolidColor
                              ? std::optional(Color32::FromColor(camera.BackgroundColor()))
                              : std::nullopt,
                          &_lists[i], _effects.HasEffects(camera), std::move(_hidden[i])});
    }
    const auto applyEffects = [&](std::size_t pass) {
        const Camera& camera = *cameras[first + pass];
        _effects.Apply(camera, DeviceArea(camera, _device.Height()));
    };
    _keptItems.assign(cameras.size(), 0);
    _liftedItems.assign(cameras.size(), 0);
    if (_keepStill) {
        _layer.Draw(_device, !screenCleared, passes, applyEffects);
        std::copy(_layer.KeptItems().begin(), _layer.KeptItems().end(),
                  _keptItems.begin() + static_cast<std::ptrdiff_t>(first));
        std::copy(_layer.LiftedItems().begin(), _layer.LiftedItems().end(),
                  _liftedItems.begin() + static_cast<std::ptrdiff_t>(first));
    } else {
        CachedLayer::DrawInFull(_device, !screenCleared, passes, applyEffects);
        _layer.ForgetShown();
    }
    _device.SetClip(std::nullopt);
}

bool RenderSystem::SameAsLastFrame(const std::vector<const Camera*>& cameras, std::size_t first) {
    std::vector<FrameCamera> frame;
    frame.reserve(cameras.size() - first);
    for (std::size_t i = first; i < cameras.size(); ++i) {
        const Camera& camera = *cameras[i];
        FrameCamera drawn;
        drawn.area = DeviceArea(camera, _device.Height());
        drawn.clears = camera.ClearFlags() == CameraClearFlags::SolidColor;
        drawn.background = Color32::FromColor(camera.BackgroundColor());
        drawn.effects = _effects.HasEffects(camera);
        for (const DrawBatch& batch : _lists[i].Batches()) {
            drawn.textures.push_back(batch.texture != nullptr
                                         ? std::pair{batch.texture->InstanceId(), batch.texture->Version()}
                                         : std::pair<std::uint64_t, std::uint64_t>{0, 0});
        }
        frame.push_back(std::move(drawn));
    }
    const auto drawn = _lists.begin() + static_cast<std::ptrdiff_t>(first);
    const bool same = _lastLists.size() == cameras.size() - first && frame == _lastCameras &&
                      std::none_of(frame.begin(), frame.end(), [](const FrameCamera& c) { return c.effects; }) &&
                      std::equal(_lastLists.begin(), _lastLists.end(), drawn,
                                 [](const DrawList& a, const DrawList& b) { return a.SameWithin(b, StillShift); });
    if (!same) {
        _lastCameras = std::move(frame);
        _lastLists.assign(drawn, _lists.begin() + static_cast<std::ptrdiff_t>(cameras.size()));
    }
    return same;
}

bool RenderSystem::RenderToTargetTexture(const Camera& camera) {
    return ReadBackInto(camera, false);
}

bool RenderSystem::RenderToDeviceTexture(const Camera& camera, bool opaque,
                                         const std::function<void(const Image& band)>& read) {
    const std::shared_ptr<Texture>& target = camera.TargetTexture();
    if (!Drawable(target)) {
        return false;
    }
    // The device's copy stands for the version it is drawn at.
    target->Apply();
    const std::unique_ptr<RenderDevice> into = _device.DrawIntoTexture(*target, opaque);
    if (!into) {
        const bool drawn = ReadBackInto(camera, opaque);
        if (drawn && read) {
            read(target->Pixels());
        }
        return drawn;
    }
    into->SetClip(std::nullopt);
    DrawList list;
    BuildList(camera, ActiveRenderers(), target->Height(), list);
    DrawCamera(camera, list, *into, opaque);
    if (read) {
        into->SetClip(std::nullopt);
        for (int top = 0; top < target->Height(); top += ReadBandRows) {
            read(into->ReadPixels({0, top, target->Width(), std::min(ReadBandRows, target->Height() - top)}));
        }
    }
    return true;
}

bool RenderSystem::Drawable(const std::shared_ptr<Texture>& target) {
    return target && target->IsAlive() && target->Width() > 0 && target->Height() > 0;
}

bool RenderSystem::ReadBackInto(const Camera& camera, bool opaque) {
    const std::shared_ptr<Texture>& target = camera.TargetTexture();
    if (!Drawable(target)) {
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
    DrawList list;
    BuildList(camera, ActiveRenderers(), height, list);
    DrawCamera(camera, list, *_offscreen, opaque);
    _offscreen->SetClip(std::nullopt);
    Image& pixels = target->MutablePixels();
    pixels = _offscreen->ReadPixels({0, 0, width, height});
    if (opaque) {
        // What blending left a hair below opaque on a device whose sums do not keep it.
        const std::size_t bytes = static_cast<std::size_t>(pixels.Width()) * static_cast<std::size_t>(pixels.Height()) * 4;
        for (std::size_t alpha = 3; alpha < bytes; alpha += 4) {
            pixels.Data()[alpha] = 255;
        }
    }
    target->Apply();
    return true;
}

void RenderSystem::BuildTargetList(const Camera& camera, DrawList& list) {
    const std::shared_ptr<Texture>& target = camera.TargetTexture();
    BuildList(camera, ActiveRenderers(), target ? target->Height() : _device.Height(), list);
}

void RenderSystem::ReleaseOffscreen() {
    _offscreen.reset();
}

const std::vector<Renderer*>& RenderSystem::ActiveRenderers() const {
    return Lifecycle::CollectActiveOfKind<Renderer>(_engine.Scenes().WalkOrder());
}

RectInt RenderSystem::DeviceArea(const Camera& camera, int height) {
    const Rect pixels = camera.PixelRect();
    return {static_cast<int>(std::lround(pixels.x)), height - static_cast<int>(std::lround(pixels.y + pixels.height)),
            static_cast<int>(std::lround(pixels.width)), static_cast<int>(std::lround(pixels.height))};
}

void RenderSystem::BuildList(const Camera& camera, const std::vector<Renderer*>& renderers, int height,
                             DrawList& list) {
    ++_stats.cameras;
    const Rect pixels = camera.PixelRect();
    _items.clear();
    _world.Forget();
    for (Renderer* renderer : renderers) {
        if (camera.SeesLayer(renderer->Object().Layer())) {
            _items.push_back(
                {renderer, renderer->SortingOrder(), _world.PositionOf(renderer->Object().transform()).z});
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
    PointPlacement placement;
    placement.scaleX = pixels.width / view.width;
    placement.scaleY = pixels.height / view.height;
    placement.offsetX = pixels.x - view.x * placement.scaleX;
    placement.offsetY = static_cast<float>(height) - pixels.y + view.y * placement.scaleY;

    // Built again over what it holds, item by item: where it comes out the same, it stays
    // under its stamp, and what the device found for it still holds. A renderer's item drawn
    // from what it was drawn from before, in a list unchanged up to it, is not drawn again
    // (KeptDrawings).
    // An item that draws within its points, all of them outside the camera's pixels, is left
    // out: it paints none of them (a rocket curve flying off the screen).
    const RectInt area = DeviceArea(camera, height);
    int items = 0;
    for (const DrawItem& item : _items) {
        const ImmediateDraw* immediate = item.immediate;
        const Mesh* mesh = immediate != nullptr ? immediate->mesh.get() : item.renderer->DrawnMesh();
        const std::shared_ptr<const Material> material =
            immediate != nullptr ? immediate->material : item.renderer->SharedMaterial();
        if (mesh == nullptr || !mesh->IsAlive() || !material || !material->IsAlive() || mesh->Triangles().empty()) {
            continue;
        }
        placement.toWorld =
            immediate != nullptr ? immediate->matrix : _world.Of(item.renderer->Object().transform());
        const ShaderProgram& shader = ProgramOf(material->Shader());
        const MaterialProgram program = shader.program;
        const bool follows = shader.follows;
        const bool keeps = shader.keeps;
        const RectInt* within = shader.within ? &area : nullptr;
        // One that paints nothing (a circle faded out as it grows on) is left out: it is
        // neither drawn nor stretched, nor does its move damage the frame.
        bool put = false;
        if (immediate == nullptr && follows) {
            put = _drawings.Draw(camera.InstanceId(), item.renderer->InstanceId(), *mesh, *material, placement, program,
                                 keeps, within, list, items);
        } else {
            placement.Place(*mesh, _points);
            put = !PointPlacement::LieOutside(_points, within) &&
                  PutProgramItem(program, {*mesh, *material, _points},
                                 immediate != nullptr ? immediate->mesh->InstanceId() : item.renderer->InstanceId(),
                                 list, items, _item);
        }
        if (put) {
            ++items;
            ++_stats.renderers;
        }
    }
    list.KeepItems(items);
    _drawings.EndList(camera.InstanceId());
    _stats.triangles += list.TriangleCount();
    _stats.batches += static_cast<int>(list.Batches().size());
}

const RenderSystem::ShaderProgram& RenderSystem::ProgramOf(const std::string& shader) {
    if (_lastProgram < _programs.size() && _programs[_lastProgram].shader == shader) {
        return _programs[_lastProgram];
    }
    for (_lastProgram = 0; _lastProgram < _programs.size(); ++_lastProgram) {
        if (_programs[_lastProgram].shader == shader) {
            return _programs[_lastProgram];
        }
    }
    _programs.push_back({shader, FindMaterialProgram(shader), DrawsFromItsInputs(shader), KeepsItsDrawing(shader),
                         DrawsWithinItsPoints(shader)});
    return _programs.back();
}

void RenderSystem::DrawCamera(const Camera& camera, const DrawList& list, RenderDevice& device, bool opaque) {
    const RectInt area = DeviceArea(camera, device.Height());
    device.SetClip(area);
    if (camera.ClearFlags() == CameraClearFlags::SolidColor) {
        Color32 color = Color32::FromColor(camera.BackgroundColor());
        if (opaque) {
            color.a = 255;
        }
        device.Clear(color, area);
    }
    device.Draw(list);
}

Image RenderSystem::ReadScreenPixels(RectInt area) {
    if (_onDemand && !_frameDrawn) {
        RenderFrame();
    }
    // From the lower left to the device's upper left.
    return _device.ReadPixels({area.x, _device.Height() - area.y - area.height, area.width, area.height});
}

}  // namespace platform
