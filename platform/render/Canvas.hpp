#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/WeakHandle.hpp"

namespace platform {

class Camera;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The user-interface plane of a framework root: in ScreenSpaceCamera mode its object stands
// in front of the camera that draws it, PlaneDistance world units along the camera's view
// (its local z), centred on the camera. The object is placed when the camera or the distance
// is set and again late in every frame, so a moving camera takes the canvas with it.
class Canvas : public Component {
public:
    CanvasRenderMode RenderMode() const { return _renderMode; }
    void SetRenderMode(CanvasRenderMode mode);
    Camera* WorldCamera() const { return _camera.Get(); }
    void SetWorldCamera(Camera* camera);
    float PlaneDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance);

protected:
    void LateUpdate() override { Place(); }

private:
    void Place();

    CanvasRenderMode _renderMode = CanvasRenderMode::ScreenSpaceCamera;
    WeakHandle<Camera> _camera;
    float _planeDistance = 100.0f;
};

}  // namespace platform
