#include "platform/sprites/SpriteCamera.hpp"

#include "platform/engine/SceneObject.hpp"

#include <algorithm>

namespace platform {

Rect SpriteCamera::ScreenExtents() const {
    const Rect pixels = PixelRect();
    const float nativeW = _native.x / _pixelsPerMeter;
    const float nativeH = _native.y / _pixelsPerMeter;
    float width = nativeW;
    float height = nativeH;
    if (pixels.width > 0.0f && pixels.height > 0.0f) {
        // Units per screen pixel: the larger of the two, so the design area fits whole.
        const float unitsPerPixel = std::max(nativeW / pixels.width, nativeH / pixels.height);
        width = pixels.width * unitsPerPixel;
        height = pixels.height * unitsPerPixel;
    }
    const Vector3 position = Object().transform().Position();
    return {position.x + (nativeW - width) * 0.5f, position.y + (nativeH - height) * 0.5f, width, height};
}

}  // namespace platform
