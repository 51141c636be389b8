/*
 * Drives a two-state settings button and watches the animation that each state change starts on
 * its sprite. The action manager counts the running actions per target, which shows that a new
 * animation replaces the old one and that none outlives the button. States are shared objects, so
 * a test can compare them by address.
 */
#include "game/root/SceneController.hpp"
#include "game/root/actions/ActionManager.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/sprites/BaseSprite.hpp"
#include "tests/ui/controls/ButtonTestSupport.hpp"
#include "ui/controls/SettingsButton.hpp"

#include <gtest/gtest.h>

namespace Alpha::test {
namespace {

using States = KButton::States;
using Checked = SettingsButton::SettingsButtonStates;

class TogglesTest : public ButtonTest {
protected:
    SettingsButton& Toggle() {
        SettingsButton& button = Placed<SettingsButton>("Music");
        button.CollectionPath = Atlases::Gameplay;
        button.NormalSpritePath = "Button";
        button.Load();
        return button;
    }
    // Counts only the actions on this button's own target, so other animations do not disturb the
    // result.
    int Running(const SettingsButton& button) {
        return SceneController::Instance()->ActionManager().ActionCount(*button.Target());
    }
};

TEST_F(TogglesTest, EachPressFlipsTheToggleAndReplacesItsAnimation) {
    SettingsButton& button = Toggle();
    int pressed = 0;
    const States* seen = nullptr;
    button.OnPressed.Add([&](KButton& sender) {
        ++pressed;
        seen = &sender.State();
    });
    for (int i = 0; i < 3; ++i) {
        Down(Centre());
        // Still 1 on the later presses, so animations do not pile up and pull the sprite toward
        // different ends.
        EXPECT_EQ(Running(button), 1) << "press " << i;
        Up(Centre());
    }
    EXPECT_EQ(button.State(), Checked::Checked());
    // Three presses go Checked, Normal, Checked. The handler stored the state during the call, so
    // this fails if OnPressed fires before the flip.
    EXPECT_EQ(seen, static_cast<const States*>(&Checked::Checked())) << "the owner reads the new state";
    EXPECT_EQ(pressed, 3);
    EXPECT_EQ(Played(Audio::ButtonSfx), 3);
    Frames(4);
    EXPECT_NEAR(button.Sprite()->Color().a, 0.5f, 1e-4f);
    EXPECT_NEAR(button.Sprite()->Scale().x, 1.0f, 1e-4f);
    EXPECT_EQ(Running(button), 0);
}

TEST_F(TogglesTest, DisabledPopsAtFullOpacityAndDestroyingStopsTheAnimation) {
    SettingsButton& button = Toggle();
    button.SetState(Checked::Checked());
    Frames(4);
    button.SetState(States::Disabled());
    // The larger scale is there at once, before a frame has run; the opacity, 0.5 in Checked, is
    // back at 1 after the frames below.
    EXPECT_FLOAT_EQ(button.Sprite()->Scale().x, 1.2f);
    Frames(4);
    EXPECT_NEAR(button.Sprite()->Color().a, 1.0f, 1e-4f);
    EXPECT_EQ(button.Sprite()->CurrentSprite()->name, "Button") << "the state does not change the sprite";

    button.SetState(States::Normal());
    EXPECT_EQ(Running(button), 1);
    platform::Destroy(&button.Object());
    Frames(1);
    // The animation was still running when its button was destroyed; an action left behind would
    // hold a target that is gone.
    EXPECT_EQ(SceneController::Instance()->ActionManager().TargetCount(), 0);
}

}  // namespace
}  // namespace Alpha::test
