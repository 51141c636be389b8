#pragma once

#include "platform/engine/Vector2.hpp"
#include "platform/render/Camera.hpp"

#include <optional>

namespace platform {

// The sprite kit's 2D camera: a fixed native (design) resolution in pixels, whose
// rectangle always fits the screen whole; the visible extents grow wider or taller than
// it with the screen's aspect instead of cutting it, centred on it. The design area's
// lower-left corner lies at the camera's position; world units are native pixels divided
// by PixelsPerMeter. With the game's 640 x 1136 design, a 3:4 screen shows about
// 852 x 1136 units and a 9:19.5 one about 640 x 1387.
//
// Once the extents are locked (the game's screen metrics lock them when they first read the
// camera) they keep their size in world units for the run: a later screen of another aspect
// shows the same picture scaled to fit, and the pixel rectangle shrinks to that picture,
// centred, leaving bars at the sides or at the top and bottom.
class SpriteCamera : public Camera {
public:
    Vector2 NativeResolution() const { return _native; }
    void SetNativeResolution(Vector2 pixels) { _native = pixels; }
    float PixelsPerMeter() const { return _pixelsPerMeter; }
    void SetPixelsPerMeter(float pixelsPerMeter) { _pixelsPerMeter = pixelsPerMeter; }

    // The visible rectangle in world units.
    Rect ScreenExtents() const;
    Rect ViewRect() const override { return ScreenExtents(); }
    Rect PixelRect() const override;

    // Keeps the extents' current size from now on; a second call changes nothing.
    void LockExtents();
    bool ExtentsLocked() const { return _lockedSize.has_value(); }

private:
    Vector2 _native{640.0f, 1136.0f};
    float _pixelsPerMeter = 1.0f;
    std::optional<Vector2> _lockedSize;
};

}  // namespace platform
