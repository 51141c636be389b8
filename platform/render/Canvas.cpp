/*
 * Puts the canvas's object straight ahead of its camera; each setter stores its value and places
 * the object again, so they can be called in any order.
 */
#include "platform/render/Canvas.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/render/Camera.hpp"

namespace platform {

void Canvas::SetRenderMode(CanvasRenderMode mode) {
    _renderMode = mode;
    Place();
}

void Canvas::SetWorldCamera(Camera* camera) {
    _camera = camera;
    Place();
}

void Canvas::SetPlaneDistance(float distance) {
    _planeDistance = distance;
    Place();
}

void Canvas::Place() {
    Camera* camera = _camera.Get();
    if (_renderMode != CanvasRenderMode::ScreenSpaceCamera || camera == nullptr) {
        return;
    }
    const Vector3 eye = camera->Object().transform().Position();
    // A camera at z -10 and a distance of 100 give z 90.
    Object().transform().SetPosition({eye.x, eye.y, eye.z + _planeDistance});
}

}  // namespace platform
