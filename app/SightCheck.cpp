/*
 * Sorts an object into a Sight answer by running tests from cheap to costly, each returning early:
 * the active flag, overlap with the screen, cover by a dialog, and last a comparison of rendered
 * pixels. The rectangle tests draw nothing; only an object that passes them costs three rendered
 * frames.
 */
#include "app/SightCheck.hpp"

#include "app/screen_rect.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/RenderDevice.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Renderer.hpp"

#include <vector>

namespace app {

SightCheck::SightCheck(platform::Engine& engine, platform::RenderSystem& renderer, int dialogLayer)
    : _engine(engine), _renderer(renderer), _dialogLayer(dialogLayer) {}

Sight SightCheck::Of(platform::SceneObject& object) {
    if (!object.ActiveInHierarchy()) {
        return Sight::Inactive;
    }
    if (!Intersection(ScreenRect(object), ScreenArea())) {
        return Sight::NotDrawn;
    }
    // Must come before the pixel test: an object showing through a see-through dim still changes
    // pixels and would count as Shown.
    if (UnderDialog(object)) {
        return Sight::UnderDialog;
    }
    return ChangesPixels(object) ? Sight::Shown : Sight::NotDrawn;
}

bool SightCheck::UnderDialog(const platform::SceneObject& object) const {
    const std::optional<std::size_t> dialogCamera = CameraIndexOf(_dialogLayer);
    const std::optional<std::size_t> ownCamera = CameraIndexOf(object.Layer());
    // Cameras are compared by index: with the object's at 1 and the dialogs' at 2 the check goes
    // on, with equal indexes it ends here.
    if (object.Layer() == _dialogLayer || !dialogCamera || !ownCamera || *dialogCamera <= *ownCamera) {
        return false;
    }
    // Stays empty when no root has anything on the dialog layer, and the answer is then false.
    std::optional<platform::Rect> dialog;
    for (platform::Scene* scene : _engine.Scenes().WalkOrder()) {
        for (const platform::SceneObject* root : scene->GetRootObjects()) {
            dialog = Union(dialog, ScreenRectOnLayer(*root, _dialogLayer));
        }
    }
    // Only the part on the screen counts: the map reaches far beyond it.
    const std::optional<platform::Rect> own = Intersection(ScreenRect(object), ScreenArea());
    return dialog && own && Contains(*dialog, *own);
}

platform::Rect SightCheck::ScreenArea() const {
    return {0.0f, 0.0f, static_cast<float>(_renderer.Device().Width()), static_cast<float>(_renderer.Device().Height())};
}

bool SightCheck::ChangesPixels(platform::SceneObject& object) {
    const platform::RectInt screen{0, 0, _renderer.Device().Width(), _renderer.Device().Height()};
    // No engine step runs between the two reads, so the hidden renderers account for the
    // difference.
    _renderer.RenderFrame();
    const platform::Image with = _renderer.ReadScreenPixels(screen);
    std::vector<platform::Renderer*> hidden;
    for (platform::Renderer* renderer : object.GetComponentsInChildren<platform::Renderer>()) {
        // Renderers already disabled are left off the list, or the restoring loop would switch
        // them on.
        if (renderer->Enabled()) {
            renderer->SetEnabled(false);
            hidden.push_back(renderer);
        }
    }
    _renderer.RenderFrame();
    const platform::Image without = _renderer.ReadScreenPixels(screen);
    for (platform::Renderer* renderer : hidden) {
        renderer->SetEnabled(true);
    }
    _renderer.RenderFrame();
    return !(with == without);
}

}  // namespace app
