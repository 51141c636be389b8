/*
 * Creates a second camera that copies the root camera's view but draws a single layer, and
 * registers its touch layer with the touch manager. The root camera is read only at creation, so
 * later changes to it are not followed.
 */
#include "screens/shell/overlay_camera.hpp"

#include "game/root/SceneController.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/CameraLayer2D.hpp"
#include "platform/gestures/TouchManager.hpp"
#include "platform/sprites/SpriteCamera.hpp"

namespace Alpha {

void CreateOverlayCamera(platform::SceneObject& parent, int layer, float depth) {
    SceneController* controller = SceneController::Instance();
    platform::SpriteCamera* root = controller != nullptr ? controller->SpriteCamera() : nullptr;
    if (root == nullptr) {
        return;
    }
    platform::SceneObject& object = platform::SceneObject::Create("OverlayCamera", &parent);
    // The world position is copied, so the two views coincide wherever the parent stands.
    object.transform().SetPosition(root->Object().transform().Position());
    auto& camera = object.AddComponent<platform::SpriteCamera>();
    camera.SetNativeResolution(root->NativeResolution());
    camera.SetPixelsPerMeter(root->PixelsPerMeter());
    // The mask holds one bit per layer: layer 9 gives 512.
    camera.SetCullingMask(1u << layer);
    camera.SetDepth(depth);
    camera.SetClearFlags(platform::CameraClearFlags::Depth);
    if (root->ExtentsLocked()) {
        camera.LockExtents();
    }
    auto& touches = object.AddComponent<platform::CameraLayer2D>();
    // Without a touch manager the camera still draws, but its touch layer is not registered here.
    if (platform::TouchManager* manager = controller->TouchManager()) {
        manager->AddLayer(touches, 0);
    }
}

}  // namespace Alpha
