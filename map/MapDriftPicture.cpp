#include "map/MapDriftPicture.hpp"

#include "game/root/SceneTranslatorManager.hpp"
#include "game/root/root_camera.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/PictureSeams.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderDevice.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Texture.hpp"
#include "platform/sprites/SpriteCamera.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Alpha {

namespace {

// Draws what it sees into its target through a view set from outside.
class PictureCamera final : public platform::Camera {
public:
    void SetView(platform::Rect view) { _view = view; }
    platform::Rect ViewRect() const override { return _view; }

private:
    platform::Rect _view;
};

// Vertices this close to where the picture drew them count as unmoved: the drift moves them
// by whole pixels, which the arithmetic of the views leaves a hair off.
constexpr float Unmoved = 1e-2f;

platform::Vector2 Scale(const platform::Camera& screen) {
    const platform::Rect pixels = screen.PixelRect();
    const platform::Rect view = screen.ViewRect();
    return view.width > 0.0f && view.height > 0.0f
               ? platform::Vector2{pixels.width / view.width, pixels.height / view.height}
               : platform::Vector2{};
}

platform::Vector2 WorldXY(const platform::SceneObject& object) {
    const platform::Vector3 at = object.transform().Position();
    return {at.x, at.y};
}

void Collect(platform::SceneObject& object,
             std::vector<std::pair<platform::WeakHandle<platform::SceneObject>, int>>& out) {
    out.emplace_back(&object, object.Layer());
    for (platform::SceneObject* child : object.Children()) {
        Collect(*child, out);
    }
}

}  // namespace

void MapDriftPicture::Hold(platform::SceneObject& drifting, platform::Vector2 reach) {
    Release();
    _drifting = &drifting;
    _reach = reach;
    // What it holds now: what is added to it meanwhile (a missile) stays on the screen.
    _layers.clear();
    Collect(drifting, _layers);
    _framesBeforePicture = 1;
}

bool MapDriftPicture::CanKeep() const {
    return !_failed && _drifting && platform::RenderSystem::Current() != nullptr && Help::Camera() != nullptr;
}

bool MapDriftPicture::Keeping() const {
    return _moved && CanKeep();
}

platform::Vector2 MapDriftPicture::PixelsPerUnit() const {
    return CanKeep() ? Scale(*Help::Camera()) : platform::Vector2{};
}

void MapDriftPicture::MoveToPicture() {
    if (_moved) {
        return;
    }
    _moved = true;
    // The screen's kept layer holds what it held as it stood, which it draws no more: its
    // target, a screen's size, goes before the picture is made beside it.
    platform::RenderSystem::Current()->LetKeptLayerGo();
    // The quad takes the place of the farthest of what it shows in the drawing order.
    std::vector<platform::Renderer*> held;
    for (const auto& [object, layer] : _layers) {
        if (platform::SceneObject* alive = object.Get()) {
            alive->SetLayer(OffscreenPictureLayer);
            const std::vector<platform::Renderer*> renderers = alive->GetComponents<platform::Renderer>();
            held.insert(held.end(), renderers.begin(), renderers.end());
        }
    }
    _sortingOrder = 0;
    _farthest = _drifting.Get()->transform().Position().z;
    for (std::size_t i = 0; i < held.size(); ++i) {
        _sortingOrder = i == 0 ? held[i]->SortingOrder() : std::min(_sortingOrder, held[i]->SortingOrder());
        _farthest = std::max(_farthest, held[i]->Object().transform().Position().z);
    }
}

void MapDriftPicture::Release() {
    MoveBack();
    _settling = false;
    _layers.clear();
}

void MapDriftPicture::MoveBack() {
    _valid = false;
    _placed = false;
    if (platform::MeshRenderer* renderer = Object().GetComponent<platform::MeshRenderer>()) {
        renderer->SetEnabled(false);
    }
    if (!_moved) {
        return;
    }
    _moved = false;
    for (const auto& [object, layer] : _layers) {
        if (platform::SceneObject* alive = object.Get()) {
            alive->SetLayer(layer);
        }
    }
}

void MapDriftPicture::Settle(const platform::Camera& screen) {
    // How it draws now (HoldsAlike built it), to tell when it holds still.
    _lastList = _list;
    Stamps(_lastList, _lastTextures);
    _lastBackground = screen.BackgroundColor();
    _settling = true;
    LetPictureGo();
}

void MapDriftPicture::LetPictureGo() {
    MoveBack();
    // Not shown until drawn again: its picture (and the device's copy) go now.
    platform::MeshRenderer* renderer = Object().GetComponent<platform::MeshRenderer>();
    if (renderer != nullptr && renderer->Material() != nullptr) {
        renderer->Material()->SetMainTex(nullptr);
    }
    if (auto* camera = static_cast<PictureCamera*>(_camera.Get())) {
        camera->SetTargetTexture(nullptr);
    }
    _picture.reset();
    _seams.reset();
}

platform::Rect MapDriftPicture::PictureView(int offsetX, int offsetY) const {
    const platform::Vector2 scale{_drawn.screenPixels.width / _drawn.screenView.width,
                                  _drawn.screenPixels.height / _drawn.screenView.height};
    const float width = _drawn.screenPixels.width + static_cast<float>(2 * _marginX);
    const float height = _drawn.screenPixels.height + static_cast<float>(2 * _marginY);
    return {_drawn.screenView.x + static_cast<float>(offsetX - _windowX - _marginX) / scale.x,
            _drawn.screenView.y + static_cast<float>(offsetY - _windowY - _marginY) / scale.y, width / scale.x,
            height / scale.y};
}

void MapDriftPicture::Stamps(const platform::DrawList& list,
                             std::vector<std::pair<std::uint64_t, std::uint64_t>>& stamps) {
    stamps.clear();
    for (const platform::DrawBatch& batch : list.Batches()) {
        stamps.emplace_back(batch.texture != nullptr ? batch.texture->InstanceId() : 0,
                            batch.texture != nullptr ? batch.texture->Version() : 0);
    }
}

bool MapDriftPicture::PlacedAlike(const platform::Camera& screen, int offsetX, int offsetY) const {
    return screen.ViewRect() == _drawn.screenView && screen.PixelRect() == _drawn.screenPixels &&
           platform::RenderSystem::Current()->Device().Resets() == _drawn.resets &&
           std::abs(offsetX - _windowX) <= _marginX && std::abs(offsetY - _windowY) <= _marginY;
}

bool MapDriftPicture::HoldsAlike(const platform::Camera& screen, int offsetX, int offsetY) {
    // Asked the cheap way first: the kept drawings of its regions are used again only for a
    // list that comes out bit for bit as before. Then as it stands, for a move of its parent.
    return HoldsAsDrawn(screen, offsetX, offsetY) || DrawsAsDrawn(screen, offsetX, offsetY);
}

bool MapDriftPicture::HoldsAsDrawn(const platform::Camera& screen, int offsetX, int offsetY) {
    // Shown moved by whole pixels, it must have moved by them (within a hair).
    const platform::Vector2 scale = Scale(screen);
    const platform::Vector2 moved = WorldXY(*_drifting.Get()) - _drawn.at;
    if (std::abs(moved.x * scale.x - static_cast<float>(offsetX - _drawn.offsetX)) >= Unmoved ||
        std::abs(moved.y * scale.y - static_cast<float>(offsetY - _drawn.offsetY)) >= Unmoved) {
        return false;
    }
    platform::Transform& node = _drifting.Get()->transform();
    const platform::Vector3 now = node.LocalPosition();
    node.SetLocalPosition({_drawn.local.x, _drawn.local.y, now.z});
    const bool alike = DrawsAsDrawn(screen, _drawn.offsetX, _drawn.offsetY);
    node.SetLocalPosition(now);
    return alike;
}

bool MapDriftPicture::DrawsAsDrawn(const platform::Camera& screen, int offsetX, int offsetY) {
    auto* camera = static_cast<PictureCamera*>(_camera.Get());
    camera->SetView(PictureView(offsetX, offsetY));
    platform::RenderSystem::Current()->BuildTargetList(*camera, _list);
    if (screen.BackgroundColor() != camera->BackgroundColor()) {
        return false;
    }
    // Built again alike, the list stays under its stamp, and lists under the stamps last
    // compared hold what they held then: the answer stands without a pass over the vertices.
    const std::uint64_t built = _list.Stamp();
    const std::uint64_t drawn = _drawnList.Stamp();
    if (built != _compared.list || drawn != _compared.drawn) {
        _compared = {built, drawn, _list.SameWithin(_drawnList, Unmoved)};
    }
    if (!_compared.same) {
        return false;
    }
    Stamps(_list, _stamps);
    return _stamps == _drawn.textures;
}

bool MapDriftPicture::HoldsAsLastFrame(const platform::Camera& screen, int offsetX, int offsetY) {
    auto* camera = static_cast<PictureCamera*>(_camera.Get());
    camera->SetView(PictureView(offsetX, offsetY));
    platform::RenderSystem::Current()->BuildTargetList(*camera, _list);
    Stamps(_list, _stamps);
    const bool same = screen.BackgroundColor() == _lastBackground && _list.SameWithin(_lastList, Unmoved) &&
                      _stamps == _lastTextures;
    std::swap(_list, _lastList);
    std::swap(_stamps, _lastTextures);
    _lastBackground = screen.BackgroundColor();
    return same;
}

bool MapDriftPicture::Redraw(const platform::Camera& screen, int offsetX, int offsetY) {
    platform::RenderSystem& system = *platform::RenderSystem::Current();
    const platform::Vector2 scale = Scale(screen);
    if (scale.x <= 0.0f || scale.y <= 0.0f) {
        return false;
    }
    _drawn.screenView = screen.ViewRect();
    _drawn.screenPixels = screen.PixelRect();
    const int reachX = static_cast<int>(std::ceil(_reach.x * scale.x)) + 2;
    const int reachY = static_cast<int>(std::ceil(_reach.y * scale.y)) + 2;
    _marginX = std::min(reachX, WindowMargin);
    _marginY = std::min(reachY, WindowMargin);
    _windowX = WindowAt(offsetX, _moving.x, reachX, _marginX);
    _windowY = WindowAt(offsetY, _moving.y, reachY, _marginY);
    const int width = static_cast<int>(std::lround(_drawn.screenPixels.width)) + 2 * _marginX;
    const int height = static_cast<int>(std::lround(_drawn.screenPixels.height)) + 2 * _marginY;
    if (!_picture || _picture->Width() != width || _picture->Height() != height) {
        // Its pixels are made only where the device cannot keep the picture itself (then they
        // are read back into it): blank until drawn.
        _picture = std::make_shared<platform::Texture>(width, height,
                                                       [width, height] { return platform::Image(width, height); });
        _picture->SetName("MapDriftPicture");
        _picture->SetReadable(false);
        _picture->SetFilterMode(platform::FilterMode::Point);
    }
    if (!_camera) {
        platform::SceneObject& object = platform::SceneObject::Create("PictureCamera", &Object());
        auto& camera = object.AddComponent<PictureCamera>();
        // Drawn only when asked.
        camera.SetEnabled(false);
        camera.SetCullingMask(1u << OffscreenPictureLayer);
        _camera = &camera;
    }
    auto* camera = static_cast<PictureCamera*>(_camera.Get());
    camera->SetTargetTexture(_picture);
    camera->SetClearFlags(platform::CameraClearFlags::SolidColor);
    // Cleared as the screen is, so that what the picture holds lies over what it would, but
    // opaque: the copy replaces what lies under it, as drawing the map does.
    camera->SetBackgroundColor(screen.BackgroundColor());
    camera->SetView(PictureView(offsetX, offsetY));
    system.BuildTargetList(*camera, _drawnList);
    // Where the picture's regions meet, read back band by band once drawn: the screen's kept
    // layer then draws again only where a move by whole pixels changes what it shows.
    auto seams = std::make_shared<platform::PictureSeams>(width, height);
    const bool drawn =
        system.RenderToDeviceTexture(*camera, true, [&seams](const platform::Image& band) { seams->Take(band); });
    system.ReleaseOffscreen();
    if (!drawn) {
        return false;
    }
    _seams.reset();
    if (seams->Complete()) {
        _seams = std::move(seams);
        system.KnowSeams(*_picture, _seams);
    }
    _drawn.at = WorldXY(*_drifting.Get());
    _drawn.local = _drifting.Get()->transform().LocalPosition();
    _drawn.offsetX = offsetX;
    _drawn.offsetY = offsetY;
    _drawn.resets = system.Device().Resets();
    Stamps(_drawnList, _drawn.textures);
    _valid = true;
    _placed = false;
    ++_redraws;
    return true;
}

int MapDriftPicture::WindowAt(int offset, float moving, int reach, int margin) {
    const int ahead = moving > 0.0f ? offset + margin : moving < 0.0f ? offset - margin : offset;
    const int window = std::clamp(ahead, margin - reach, reach - margin);
    // Out of the reach (the drift's centre moved away) the window stands where the drift is.
    return std::abs(offset - window) <= margin ? window : offset;
}

void MapDriftPicture::Place(int offsetX, int offsetY) {
    if (!_quad) {
        _quad = std::make_shared<platform::Mesh>();
        _quad->SetDontSave(true);
        _quad->MarkDynamic();
        Object().AddComponent<platform::MeshFilter>().SetSharedMesh(_quad);
        auto material = std::make_shared<platform::Material>();
        material->SetDontSave(true);
        Object().AddComponent<platform::MeshRenderer>().SetMaterial(std::move(material));
    }
    auto* renderer = Object().GetComponent<platform::MeshRenderer>();
    if (_placed && _placedX == offsetX && _placedY == offsetY) {
        return;
    }
    _placed = true;
    _placedX = offsetX;
    _placedY = offsetY;
    renderer->Material()->SetMainTex(_picture);
    renderer->SetSortingOrder(_sortingOrder);
    renderer->SetEnabled(true);
    const platform::Vector3 at = Object().transform().Position();
    Object().transform().SetPosition({at.x, at.y, _farthest});
    const platform::Rect rect = PictureView(offsetX, offsetY);
    const platform::Transform& node = Object().transform();
    const auto local = [&](float x, float y) { return node.InverseTransformPoint({x, y, _farthest}); };
    // Upper left, upper right, lower right, lower left: the diagonal from the upper left.
    _quad->SetVertices({local(rect.x, rect.y + rect.height), local(rect.x + rect.width, rect.y + rect.height),
                        local(rect.x + rect.width, rect.y), local(rect.x, rect.y)});
    _quad->SetUv({{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}});
    _quad->SetTriangles({0, 1, 2, 0, 2, 3});
}

bool MapDriftPicture::SceneSwitching() {
    const SceneTranslatorManager* switcher = SceneTranslatorManager::Instance();
    return switcher != nullptr && switcher->TransitionInProgress();
}

void MapDriftPicture::LateUpdate() {
    _moving = _fromCentre - _lastFromCentre;
    _lastFromCentre = _fromCentre;
    // While a scene switch is under way the leaving scene still holds its atlases as the
    // next one makes its own: the picture, the size of several screens, is not held then
    // beside both (let go as a switch away starts, made once a switch here has ended), and
    // what it holds is drawn as it stands.
    if (CanKeep() && SceneSwitching()) {
        LetPictureGo();
        _showing = false;
        return;
    }
    // Once released, what it held is left on the screen's layers.
    if (!_moved && !_layers.empty() && CanKeep()) {
        // The first frame shows the object drawn as it stands: drawing twice the screen into
        // the picture and then showing it on top would more than double the cost of that
        // frame, a screen's first.
        if (_framesBeforePicture > 0) {
            --_framesBeforePicture;
            _showing = false;
            return;
        }
        MoveToPicture();
    }
    const platform::Camera* screen = Keeping() ? Help::Camera() : nullptr;
    if (screen == nullptr) {
        Release();
        _showing = false;
        return;
    }
    const platform::Vector2 scale = Scale(*screen);
    // Where the picture is shown, in pixels from the centre: since it was drawn, the drifting
    // object has moved with the drift and with the centre, by whole pixels, counted from the
    // offset it was drawn at. Not rounded as one sum with where it stood then: a centre on
    // about half a pixel would make that come out a pixel off the move now and then, and
    // the picture be drawn again for it, frame after frame.
    const platform::Vector2 moved = _valid ? WorldXY(*_drifting.Get()) - _drawn.at : platform::Vector2{};
    int offsetX = _valid ? _drawn.offsetX + static_cast<int>(std::lround(moved.x * scale.x))
                         : static_cast<int>(std::lround(_fromCentre.x * scale.x));
    int offsetY = _valid ? _drawn.offsetY + static_cast<int>(std::lround(moved.y * scale.y))
                         : static_cast<int>(std::lround(_fromCentre.y * scale.y));
    if (_settling) {
        // Drawn as it stands while what it holds changes (a fade, a tween), which costs less
        // than drawing it into the picture and showing that frame after frame.
        if (!HoldsAsLastFrame(*screen, offsetX, offsetY)) {
            MoveBack();
            _showing = false;
            return;
        }
        _settling = false;
    } else if (_valid && PlacedAlike(*screen, offsetX, offsetY)) {
        if (!HoldsAlike(*screen, offsetX, offsetY)) {
            Settle(*screen);
            _showing = false;
            return;
        }
        Place(offsetX, offsetY);
        _showing = true;
        return;
    }
    offsetX = static_cast<int>(std::lround(_fromCentre.x * scale.x));
    offsetY = static_cast<int>(std::lround(_fromCentre.y * scale.y));
    if (!Redraw(*screen, offsetX, offsetY)) {
        _failed = true;
        Release();
        _showing = false;
        return;
    }
    Place(offsetX, offsetY);
    _showing = true;
}

void MapDriftPicture::OnDestroy() {
    Release();
    Component::OnDestroy();
}

}  // namespace Alpha
