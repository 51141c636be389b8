/*
 * Checks the pair of music and sound effect toggles: their spacing, their link to the sound
 * manager and their behaviour without captions. A tap changes the sound manager's mute flag, and a
 * new control takes its state from that flag, so the setting outlives the control that changed it.
 */
#include "game/root/SoundManager.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "screens/shell/AudioControl.hpp"
#include "tests/support/ScreenFixture.hpp"
#include "ui/controls/SettingsButton.hpp"

#include <gtest/gtest.h>

namespace Alpha::test {
namespace {

using Checked = SettingsButton::SettingsButtonStates;

class AudioControlTest : public Testing::ScreenFixture {
protected:
    // The control is placed before Load is called; a space of -1 asks for the default spacing.
    AudioControl& Built(float space) {
        AudioControl& control = AudioControl::Create(space);
        control.transform().SetPosition({320, 568, 0});
        control.Load();
        return control;
    }
    static SoundManager& Sound() { return *SoundManager::Instance(); }
    // The result is positive when the music toggle stands to the right of the effects toggle.
    static float Gap(const AudioControl& control) {
        return control.MusicButton()->transform().LocalPosition().x - control.SfxButton()->transform().LocalPosition().x;
    }
};

TEST_F(AudioControlTest, TheTogglesStandTheirSpaceApart) {
    // The default is 0.6 of the distance to the screen's centre, for example 192 on a screen 640
    // wide.
    EXPECT_FLOAT_EQ(Gap(Built(-1)), 0.6f * Help::ScreenCenter().x);
    EXPECT_FLOAT_EQ(Gap(Built(160)), 160);
}

TEST_F(AudioControlTest, MutingMusicShowsCheckedAndIsRememberedByTheNextControl) {
    AudioControl& control = Built(-1);
    EXPECT_FALSE(Sound().MuteMusic());
    TapObject("AudioControl/Music");
    EXPECT_TRUE(Sound().MuteMusic());
    EXPECT_FALSE(Sound().MuteSfx());
    // Checked means muted, not playing.
    EXPECT_EQ(control.MusicButton()->State(), Checked::Checked());
    platform::Destroy(&control.Object());
    // One frame lets the destruction take effect before the second control is built.
    Frames(1);
    EXPECT_EQ(Built(-1).MusicButton()->State(), Checked::Checked());
}

TEST_F(AudioControlTest, HiddenCaptionsLeaveTheTogglesWorking) {
    AudioControl& control = Built(-1);
    control.HideText();
    EXPECT_FALSE(control.SfxButton()->TextVisible());
    EXPECT_FALSE(control.MusicButton()->TextVisible());
    TapObject("AudioControl/SFX");
    EXPECT_TRUE(Sound().MuteSfx());
    EXPECT_EQ(control.SfxButton()->State(), Checked::Checked());
}

}  // namespace
}  // namespace Alpha::test
