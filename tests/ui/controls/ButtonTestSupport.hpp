#pragma once

#include "game/root/sound_manager_asset.hpp"
#include "platform/audio/audio_assets.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/gestures/MouseInput.hpp"
#include "tests/ui/controls/ControlTestSupport.hpp"
#include "ui/Audio.hpp"
#include "ui/controls/KButton.hpp"

#include <string>

namespace Alpha::test {

// Controls with the sound manager over the recording backend, the clips "Audio/SFX/ui_click",
// "Audio/SFX/ui_can_not_select" and "Audio/SFX/own_click", and mouse clicks through the
// root camera's touch manager (world units are the design's pixels at the default screen).
class ButtonTest : public ControlTest {
protected:
    ButtonTest() {
        platform::RegisterAudioLoaders(engine.Resources());
        RegisterSoundManagerAsset(engine.Resources());
        engine.Resources().Load<platform::SceneAsset>(SoundManagerAsset)->Instantiate();
        for (const char* path : {Audio::ButtonSfx, Audio::NotAvailableSfx, "Audio/SFX/own_click"}) {
            engine.Resources().Register(path, std::const_pointer_cast<platform::AudioClip>(
                                                  platform::test::Clip(path, 0.1f)));
        }
        KButton::ClickDefaultSfx = SoundManager::GetClip(Audio::ButtonSfx);
        Help::ScreenSize();
        Frames(1);
    }
    ~ButtonTest() override { KButton::ClickDefaultSfx = nullptr; }

    platform::MouseInput& Mouse() { return *SceneController::Instance()->MouseInput(); }
    void Down(platform::Vector2 at) {
        Mouse().ButtonDown(at);
        Frames(1);
    }
    void Up(platform::Vector2 at) {
        Mouse().ButtonUp(at);
        Frames(1);
    }
    void Click(platform::Vector2 at) {
        Down(at);
        Up(at);
    }
    int Played(const std::string& clip) const {
        return static_cast<int>(backend.FramesStarted(clip).size());
    }
    // A loaded button of kind T at the screen's centre.
    template <class T>
    T& Placed(const std::string& name) {
        T& button = Make<T>(name);
        button.transform().SetPosition(Centre3());
        return button;
    }
    static platform::Vector2 Centre() { return {320, 568}; }
    static platform::Vector3 Centre3() { return {320, 568, 0}; }
};

}  // namespace Alpha::test
