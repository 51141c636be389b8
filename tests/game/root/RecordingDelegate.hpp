#pragma once

#include "game/root/AppDelegateBase.hpp"
#include "game/root/IDialogsPool.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/root_camera.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"

#include <string>
#include <vector>

namespace Alpha::test {

// Writes each delegate hook it receives into a shared log.
class RecordingDelegate : public AppDelegateBase {
public:
    explicit RecordingDelegate(std::vector<std::string>& log) : _log(log) {}

    void ApplicationInit() override { _log.push_back("Init"); }
    void ApplicationQuit() override { _log.push_back("Quit"); }
    void ApplicationBecomeActive() override { _log.push_back("BecomeActive"); }
    void ApplicationResignActive() override { _log.push_back("ResignActive"); }

private:
    std::vector<std::string>& _log;
};

class FakeDialogsPool : public IDialogsPool {};

// Registers the root camera asset with a recording delegate placed before the standard
// content (so the controller finds it), and a dialog pool factory that counts its calls.
inline void RegisterRecordingRootCamera(platform::Engine& engine, std::vector<std::string>& log, int& poolsMade) {
    engine.Resources().RegisterSceneAsset(SceneController::RootCameraAsset, [&log](platform::SceneObject& object) {
        object.AddComponent<RecordingDelegate>(log);
        BuildRootCamera(object);
    });
    SceneController::SetDialogsPoolFactory([&poolsMade] {
        ++poolsMade;
        return std::make_unique<FakeDialogsPool>();
    });
}

}  // namespace Alpha::test
