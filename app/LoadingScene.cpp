#include "app/LoadingScene.hpp"

#include "framework/core/FrameworkGame.hpp"
#include "game/root/AppDelegate.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/root_camera.hpp"
#include "game/root/sound_manager_asset.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/io/Log.hpp"
#include "platform/render/Camera.hpp"
#include "screens/shell/LoadingScreen.hpp"
#include "screens/shell/gdpr_asset.hpp"
#include "ui/effects/ScreenWater.hpp"

#include <string>

namespace app {
namespace {

platform::SceneObject* Place(platform::Resources& resources, const char* path) {
    if (const auto asset = resources.Load<platform::SceneAsset>(path)) {
        return &asset->Instantiate();
    }
    platform::Log::Error(std::string("Loading scene: the scene asset '") + path + "' is missing");
    return nullptr;
}

// The game's root and modal cameras draw the scenes and dialogs: the framework's own
// centred world and dialog cameras would draw them again over them, half a screen off, so
// they draw nothing, beneath the root camera.
void QuietFrameworkCameras(platform::SceneObject* core) {
    for (const char* name : {"WorldCamera", "DialogCamera"}) {
        platform::SceneObject* object = core != nullptr ? core->FindChild(name) : nullptr;
        if (platform::Camera* camera = object != nullptr ? object->GetComponent<platform::Camera>() : nullptr) {
            camera->SetCullingMask(0);
            camera->SetDepth(-1.0f);
        }
    }
}

}  // namespace

void RegisterLoadingScene(platform::Resources& resources, platform::SceneManager& scenes) {
    resources.RegisterSceneAsset(Alpha::SceneController::RootCameraAsset, [](platform::SceneObject& object) {
        object.AddComponent<Alpha::AppDelegate>();
        Alpha::BuildRootCamera(object);
        // The rain's water film over the camera's image, off until it rains.
        Alpha::ScreenWater::AddTo(object);
    });
    Alpha::RegisterGDPRAsset(resources);
    scenes.RegisterScene(LoadingSceneName, [&resources](platform::SceneObject& root) {
        Place(resources, Alpha::SceneController::RootCameraAsset);
        Place(resources, Alpha::SoundManagerAsset);
        QuietFrameworkCameras(Place(resources, Ostra::FrameworkGame::CoreAssetPath));
        // Last: it runs the start-up as it is made, over the camera and the sound manager.
        root.AddComponent<Alpha::LoadingScreen>();
    });
}

}  // namespace app
