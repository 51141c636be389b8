/*
 * Converts points between world, viewport and screen space, and gathers the cameras in drawing
 * order. The conversions meet in two rectangles, PixelRect in pixels and ViewRect in world units,
 * both worked out anew on each call from the target's size and the object's position. Both are
 * virtual, so an override carries through to the conversions.
 */
#include "platform/render/Camera.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Lifecycle.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/Texture.hpp"

#include <algorithm>

namespace platform {

bool Camera::SeesLayer(int layer) const {
    // The range is tested first: shifting a 32-bit value by a negative count or by 32 and more is
    // undefined.
    return layer >= 0 && layer < 32 && (_cullingMask & (1u << layer)) != 0;
}

Rect Camera::PixelRect() const {
    const platform::Screen& screen = Engine::Get().Screen();
    const float w = static_cast<float>(_targetTexture ? _targetTexture->Width() : screen.Width());
    const float h = static_cast<float>(_targetTexture ? _targetTexture->Height() : screen.Height());
    return {_viewport.x * w, _viewport.y * h, _viewport.width * w, _viewport.height * h};
}

Rect Camera::ViewRect() const {
    const Rect pixels = PixelRect();
    // A rectangle without height counts as square, which avoids a division by zero. At size 5 and
    // 1920 x 1080 pixels, the view is 10 units high and about 17.8 wide.
    const float aspect = pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
    const float height = _orthographicSize * 2.0f;
    const float width = height * aspect;
    const Vector3 position = Object().transform().Position();
    return {position.x - width * 0.5f, position.y - height * 0.5f, width, height};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Rect view = ViewRect();
    const float cameraZ = Object().transform().Position().z;
    return {(world.x - view.x) / view.width, (world.y - view.y) / view.height, world.z - cameraZ};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Rect view = ViewRect();
    const float cameraZ = Object().transform().Position().z;
    return {view.x + viewport.x * view.width, view.y + viewport.y * view.height, cameraZ + viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 viewport = WorldToViewportPoint(world);
    const Rect pixels = PixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Rect pixels = PixelRect();
    return ViewportToWorldPoint(
        {(screen.x - pixels.x) / pixels.width, (screen.y - pixels.y) / pixels.height, screen.z});
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> cameras = Lifecycle::CollectActiveOfKind<Camera>(Engine::Get().Scenes().WalkOrder());
    // The sort must be stable: a plain one could swap cameras of equal depth and change which
    // draws on top.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    return cameras;
}

}  // namespace platform
