/*
 * Builds the dialogs' camera from the root camera's settings at the time of building, and
 * registers that builder under the pool's asset name.
 */
#include "screens/shell/modal_camera.hpp"

#include "game/root/screen_metrics.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/CameraLayer2D.hpp"
#include "platform/sprites/SpriteCamera.hpp"
#include "screens/shell/Dialog.hpp"
#include "screens/shell/DialogsPool.hpp"

namespace Alpha {
namespace {

void BuildModalCamera(platform::SceneObject& root) {
    root.SetLayer(Dialog::LAYER);
    platform::SpriteCamera* rootCamera = Help::Camera();
    const platform::Vector3 centre = Help::ScreenCenter();
    platform::SceneObject& child = platform::SceneObject::Create("Camera", &root);
    child.SetLayer(Dialog::LAYER);
    // Cancels the root's later placement at the screen centre: for a centre of (320, 480) the
    // offset (-320, -480) brings the camera back to x and y 0.
    child.transform().SetLocalPosition({-centre.x, -centre.y, -10});
    auto& camera = child.AddComponent<platform::SpriteCamera>();
    // Without a root camera the new one keeps its own defaults; with one, a depth higher by 1 puts
    // it directly above.
    if (rootCamera != nullptr) {
        camera.SetNativeResolution(rootCamera->NativeResolution());
        camera.SetPixelsPerMeter(rootCamera->PixelsPerMeter());
        camera.SetDepth(rootCamera->Depth() + 1);
    }
    camera.SetCullingMask(1u << Dialog::LAYER);
    // Clearing only the depth keeps the picture already drawn, while its depth values can no
    // longer hide a dialog.
    camera.SetClearFlags(platform::CameraClearFlags::Depth);
    camera.LockExtents();
    child.AddComponent<platform::CameraLayer2D>();
}

}  // namespace

void RegisterModalCamera(platform::Resources& resources) {
    resources.RegisterSceneAsset(DialogsPool::ModalCameraAsset, &BuildModalCamera);
}

}  // namespace Alpha
