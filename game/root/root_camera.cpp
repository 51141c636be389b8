/*
 * Builds the root camera object and registers that builder as a scene asset. The builder places
 * the object, sets up the sprite camera, connects a touch layer to the touch manager, then adds
 * the input sources and the controller. Registration and direct callers share the one builder, so
 * both get the same component order.
 */
#include "game/root/root_camera.hpp"

#include "game/root/SceneController.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/CameraLayer2D.hpp"
#include "platform/gestures/MobileInput.hpp"
#include "platform/gestures/MouseInput.hpp"
#include "platform/gestures/TouchManager.hpp"
#include "platform/sprites/SpriteCamera.hpp"

namespace Alpha {
namespace {

constexpr float DesignWidth = 640.0f;
constexpr float DesignHeight = 1136.0f;
// Dialogs (8) and the tutorial (9) are drawn by the modal camera over this one; pictures
// kept off-screen are shown through their own quads.
constexpr std::uint32_t SceneLayers =
    platform::Camera::AllLayers & ~((1u << 8) | (1u << 9) | (1u << OffscreenPictureLayer));

}  // namespace

void BuildRootCamera(platform::SceneObject& object) {
    // Content at z = 0 lies 10 units from the camera along z.
    object.transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = object.AddComponent<platform::SpriteCamera>();
    camera.SetNativeResolution({DesignWidth, DesignHeight});
    // With one pixel per unit, design pixels serve directly as world lengths: the design is 640
    // units wide and 1136 high.
    camera.SetPixelsPerMeter(1.0f);
    camera.SetCullingMask(SceneLayers);
    auto& layer = object.AddComponent<platform::CameraLayer2D>();
    auto& touches = object.AddComponent<platform::TouchManager>();
    // The manager takes an existing layer, so the layer component has to be added first.
    touches.AddLayer(layer);
    object.AddComponent<platform::MobileInput>();
    object.AddComponent<platform::MouseInput>();
    object.AddComponent<SceneController>();
}

void RegisterRootCamera(platform::Resources& resources) {
    resources.RegisterSceneAsset(SceneController::RootCameraAsset, &BuildRootCamera);
}

}  // namespace Alpha
