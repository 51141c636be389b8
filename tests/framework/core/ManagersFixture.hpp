#pragma once

#include "framework/core/FrameworkGame.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "framework/core/scenes/WaitScreen.hpp"
#include "framework/core/sound/SoundManager.hpp"
#include "framework/data/StorageEnvironment.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/RecordingAudioBackend.hpp"
#include "platform/gestures/Accelerometer.hpp"
#include "platform/gestures/Keyboard.hpp"
#include "tests/framework/core/ToolkitFixture.hpp"
#include "tests/platform/audio/AudioTestSupport.hpp"

#include <memory>
#include <string>

namespace Ostra::testing {

// The toolkit's engine with the framework's core asset, a recording audio output and the
// managers' statics cleared before and after each case.
class ManagersFixture : public ToolkitFixture {
protected:
    ManagersFixture() {
        ResetManagers();
        platform::AudioBackend::SetCurrent(&audio);
        FrameworkGame::RegisterCoreAsset(engine->Resources());
    }

    ~ManagersFixture() override {
        engine.reset();
        platform::AudioBackend::SetCurrent(nullptr);
        ResetManagers();
    }

    static void ResetManagers() {
        SceneManager::ResetInstance();
        SoundManager::ResetInstance();
        WaitScreen::ResetWaiters();
        IO::StorageEnvironment::InstallSoundMutes(nullptr);
        platform::Keyboard::Instance().Reset();
        platform::Accelerometer::SetAcceleration({});
    }

    // A silent clip registered under its resource path, which is also its name.
    std::shared_ptr<platform::AudioClip> RegisterClip(const std::string& path, float seconds) {
        std::shared_ptr<platform::AudioClip> clip =
            platform::AudioClip::Decode(path, platform::test::WavBytes(static_cast<int>(seconds * 1000.0f)));
        engine->Resources().Register<platform::AudioClip>(path, clip);
        return clip;
    }

    platform::RecordingAudioBackend audio;
};

}  // namespace Ostra::testing
