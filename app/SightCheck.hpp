#pragma once

#include "app/sight.hpp"
#include "platform/engine/Rect.hpp"

namespace platform {
class Engine;
class RenderSystem;
class SceneObject;
}  // namespace platform

namespace app {

// Tells whether an object is drawn on the screen now, as a player would see it. The frame
// is drawn twice, as it is and without the renderers of the object and its children: if
// no pixel differs, nothing of it shows (it lies outside the screen, is transparent, or
// something opaque is drawn over it). An object not on the dialogs' layer that a later
// camera covers whole with what it draws on that layer (the dim behind an open dialog)
// lies under that dialog. The frame is drawn once more as it was, for what is read next.
class SightCheck {
public:
    SightCheck(platform::Engine& engine, platform::RenderSystem& renderer, int dialogLayer);

    Sight Of(platform::SceneObject& object);

private:
    bool UnderDialog(const platform::SceneObject& object) const;
    bool ChangesPixels(platform::SceneObject& object);
    platform::Rect ScreenArea() const;

    platform::Engine& _engine;
    platform::RenderSystem& _renderer;
    int _dialogLayer;
};

}  // namespace app
