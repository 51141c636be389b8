/*
 * Drives the battle menu and the turn button with simulated taps and seconds, then reads back
 * positions, angles, colours and callback counts. The menu keeps two things that change at
 * different times: Opened() flips at the tap or call itself, while its back slides for a fraction
 * of a second afterwards. Tests therefore wait before they compare a place. The heights seen are
 * -137 once it has come in, 100 when open, -135 after a close and -235 when it has left.
 */
#include "battle/controls/ExitBattleControl.hpp"
#include "battle/controls/TurnButton.hpp"

#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/Transform.hpp"
#include "screens/shell/DialogButton.hpp"
#include "tests/support/ScreenFixture.hpp"
#include "ui/controls/KMesh.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KSpriteButton.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace Alpha::test {
namespace {

// The menu as the hall places it: at the bottom centre of the visible area.
class BattleMenuTest : public Testing::ScreenFixture {
protected:
    // The menu comes back with its entrance begun but no time passed, so a test that needs a
    // working tab lets a second go by first.
    ExitBattleControl& Menu() {
        auto& menu = platform::SceneObject::Create("ExitControl").AddComponent<ExitBattleControl>();
        menu.transform().SetPosition({Help::ScreenCenter().x, Help::TargetScreenZero().y, -20});
        menu.Load();
        menu.AnimateIn(0);
        return menu;
    }
};

TEST_F(BattleMenuTest, TheTabTakesPressesOnlyOnceItHasComeIn) {
    ExitBattleControl& menu = Menu();
    EXPECT_EQ(menu.OpenButton->State(), KButton::States::Disabled());
    // This tap falls while the tab is still disabled. It must be dropped, not kept for later, so
    // the menu is still closed a second on.
    TapObject("ExitControl/Back/OpenButton");
    Seconds(1.0f);
    EXPECT_FALSE(menu.Opened());
    EXPECT_EQ(menu.Back()->transform().LocalPosition(), (platform::Vector3{0, -137, 0}));
    TapObject("ExitControl/Back/OpenButton");
    EXPECT_TRUE(menu.Opened());
    Seconds(0.5f);
    EXPECT_EQ(menu.Back()->transform().LocalPosition(), (platform::Vector3{0, 100, -0.1f}));
}

TEST_F(BattleMenuTest, WhileOpenATapAnywhereClosesIt) {
    const platform::Vector3 zero = Help::TargetScreenZero();
    const platform::Vector3 size = Help::TargetScreenSize();
    // Two opposite corners, the centre and a point near the left edge: an open menu has to take
    // taps over the whole visible area.
    const platform::Vector2 points[] = {{zero.x + 20, zero.y + size.y - 20},
                                        {zero.x + size.x - 20, zero.y + 20},
                                        {zero.x + size.x / 2, zero.y + size.y / 2},
                                        {zero.x + 30, zero.y + size.y / 3}};
    ExitBattleControl& menu = Menu();
    Seconds(1.0f);
    for (const platform::Vector2 point : points) {
        SCOPED_TRACE(testing::Message() << point.x << ", " << point.y);
        // Each tap closes the menu, so every round opens it afresh and gives the slide half a
        // second before tapping.
        menu.Open(nullptr);
        Seconds(0.5f);
        Tap(point);
        EXPECT_FALSE(menu.Opened());
        Seconds(0.5f);
        EXPECT_EQ(menu.Back()->transform().LocalPosition(), (platform::Vector3{0, -135, -0.1f}));
    }
    // Closed, the tab is back to its own size: a tap far from it does nothing.
    Tap({zero.x + size.x / 2, zero.y + size.y / 2});
    EXPECT_FALSE(menu.Opened());
}

TEST_F(BattleMenuTest, OpenAndCloseCallBackOnceTheyHaveMoved) {
    ExitBattleControl& menu = Menu();
    Seconds(1.0f);
    int called = 0;
    // The same call first opens, then closes. The two waits bracket the callback: none after 0.2
    // s, one by 0.4 s.
    menu.OpenOrClose([&called] { ++called; });
    Seconds(0.2f);
    EXPECT_EQ(called, 0);
    Seconds(0.2f);
    EXPECT_EQ(called, 1);
    menu.OpenOrClose([&called] { ++called; });
    EXPECT_FALSE(menu.Opened());
    Seconds(0.4f);
    EXPECT_EQ(called, 2);
}

TEST_F(BattleMenuTest, TheButtonsStandSideBySideAndTheMenuLeavesDownward) {
    ExitBattleControl& menu = Menu();
    EXPECT_EQ(menu.ExitButton->transform().LocalPosition(), (platform::Vector3{-150, 60, -0.1f}));
    EXPECT_EQ(menu.AutobattleButton->transform().LocalPosition(), (platform::Vector3{150, 60, -0.1f}));
    EXPECT_EQ(menu.ExitButton->CurrentResource(), DialogButton::Resource::None);
    EXPECT_EQ(TextAt("ExitControl/Back/AutoBattleButton"), "Auto battle");
    Seconds(1.0f);
    // The 5 passed here does not hold the move up: 0.6 s later the back already rests 98 below its
    // place of -137.
    menu.AnimateOut(5.0f);
    Seconds(0.6f);
    EXPECT_EQ(menu.Back()->transform().LocalPosition(), (platform::Vector3{0, -235, 0}));
}

TEST_F(BattleMenuTest, TheTurnButtonTurnsItsFaceToWhoeverPlays) {
    auto& button = platform::SceneObject::Create("TurnButton").AddComponent<TurnButton>();
    button.transform().SetPosition({320, 568, 0});
    button.Load();
    EXPECT_EQ(SpriteAt("TurnButton/Back"), "TurnButton");
    EXPECT_EQ(SpriteAt("TurnButton/Icon"), "TurnIcon");
    button.Switch(false);
    Seconds(0.1f);
    // Switched back half-way, the face turns back from where it stands.
    button.Switch(true);
    Seconds(0.5f);
    EXPECT_NEAR(button.Back()->transform().LocalEulerAngles().z, 0.0f, 0.01f);
    button.Switch(false);
    Seconds(0.5f);
    // Half a turn may read as 180 or -180, so only its size is compared. The icon beside the face
    // keeps its own angle of 0.
    EXPECT_NEAR(std::abs(button.Back()->transform().LocalEulerAngles().z), 180.0f, 0.01f);
    EXPECT_NEAR(button.Icon()->transform().LocalEulerAngles().z, 0.0f, 0.01f);
}

TEST_F(BattleMenuTest, TheTurnButtonsFaceDarkensWhilePressed) {
    auto& button = platform::SceneObject::Create("TurnButton").AddComponent<TurnButton>();
    button.transform().SetPosition({320, 568, 0});
    button.Load();
    int pressed = 0;
    button.OnPressed.Add([&pressed](KButton&) { ++pressed; });
    Press({320, 568});
    // Checked between press and release, since the release brings the white back.
    EXPECT_EQ(button.Back()->Color(), (platform::Color{0.8f, 0.8f, 0.8f, 1}));
    Release({320, 568});
    EXPECT_EQ(button.Back()->Color(), platform::Color::White());
    EXPECT_EQ(pressed, 1);
}

}  // namespace
}  // namespace Alpha::test
