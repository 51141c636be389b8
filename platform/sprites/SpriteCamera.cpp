/*
 * Works out the world rectangle a 2D camera shows and the screen rectangle it fills. Until
 * LockExtents the visible size follows the screen's aspect; afterwards the size is fixed and
 * PixelRect gives way instead.
 */
#include "platform/sprites/SpriteCamera.hpp"

#include "platform/engine/SceneObject.hpp"

#include <algorithm>

namespace platform {

Rect SpriteCamera::ScreenExtents() const {
    const Rect pixels = PixelRect();
    const float nativeW = _native.x / _pixelsPerMeter;
    const float nativeH = _native.y / _pixelsPerMeter;
    // The native size stands when the screen has no area yet, which also avoids dividing by zero
    // below.
    float width = nativeW;
    float height = nativeH;
    if (_lockedSize) {
        width = _lockedSize->x;
        height = _lockedSize->y;
    } else if (pixels.width > 0.0f && pixels.height > 0.0f) {
        // Units per screen pixel: the larger of the two, so the design area fits whole.
        const float unitsPerPixel = std::max(nativeW / pixels.width, nativeH / pixels.height);
        width = pixels.width * unitsPerPixel;
        height = pixels.height * unitsPerPixel;
    }
    const Vector3 position = Object().transform().Position();
    // Centres the extents on the design area: 852 units over a 640 design start 106 to the left of
    // the camera.
    return {position.x + (nativeW - width) * 0.5f, position.y + (nativeH - height) * 0.5f, width, height};
}

Rect SpriteCamera::PixelRect() const {
    Rect pixels = Camera::PixelRect();
    if (!_lockedSize || pixels.width <= 0.0f || pixels.height <= 0.0f) {
        return pixels;
    }
    const float aspect = _lockedSize->x / _lockedSize->y;
    // Screen too wide, so bars at the sides: a locked 640 x 1136 on 1136 x 1136 pixels keeps 640
    // and moves x by 248.
    if (pixels.width > pixels.height * aspect) {
        const float width = pixels.height * aspect;
        pixels.x += (pixels.width - width) * 0.5f;
        pixels.width = width;
    } else {
        const float height = pixels.width / aspect;
        pixels.y += (pixels.height - height) * 0.5f;
        pixels.height = height;
    }
    return pixels;
}

void SpriteCamera::LockExtents() {
    if (!_lockedSize) {
        // Read while still unlocked. Without a screen size at this moment, the native size is what
        // gets locked.
        const Rect extents = ScreenExtents();
        _lockedSize = Vector2{extents.width, extents.height};
    }
}

}  // namespace platform
