/*
 * Checks three small helpers of the gameplay screen: the flying amount of a money bonus, a
 * countdown timer, and a button that turns into a caption and back. Each is put on a bare scene
 * object and driven by the fixture's clock, and its state is read before and after a stretch of
 * time. Callbacks and events are counted along the way, which shows that something happened once
 * and not merely that it happened.
 */
#include "core/events/Events.hpp"
#include "core/events/TimerWarningEvent.hpp"
#include "platform/engine/SceneObject.hpp"
#include "screens/gameplay/hud/GameTimer.hpp"
#include "screens/gameplay/hud/ManageButton.hpp"
#include "screens/gameplay/hud/money_bonus.hpp"
#include "tests/support/ScreenFixture.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace Alpha::test {
namespace {

class HudHelpersTest : public Testing::ScreenFixture {};

TEST_F(HudHelpersTest, AMoneyBonusIsRedWithoutAGainAndGreenWithAPlusForOne) {
    platform::SceneObject& parent = platform::SceneObject::Create("Money");
    // Zero counts as no gain, so it is red and has no plus, just like a loss.
    const struct {
        int value;
        const char* text;
        platform::Color color;
    } cases[] = {{0, "0", Palette::Red}, {100000, "+100.000", Palette::LightGreen}, {-5000, "-5.000", Palette::Red}};
    for (const auto& c : cases) {
        KText& bonus = Help::ShowMoneyBonus(c.value, parent.transform(), {200, 300, -1}, VerticalAlignment::Top,
                                            HorizontalAlignment::Center);
        EXPECT_EQ(bonus.Text(), c.text);
        EXPECT_EQ(bonus.transform().Parent(), &parent.transform());
        EXPECT_EQ(bonus.transform().Position(), platform::Vector3(200, 300, -1));
        EXPECT_EQ(bonus.FontSize(), 58);
        // The text, place and size are checked straight after the call, but the colour only after
        // two frames have run.
        Frames(2);
        EXPECT_EQ(bonus.Color(), c.color) << c.text;
    }
    // One sound for each of the three amounts, the zero and the loss included.
    EXPECT_EQ(Played("Audio/SFX/ui_digit_bonus"), 3);
    // The three amounts share one path in the scene, so this single check holds only when the last
    // of them is gone.
    Seconds(2.2f);
    EXPECT_FALSE(Exists("Money/Bonus")) << "each amount removes itself after its flight";
}

class GameTimerTest : public Testing::ScreenFixture {
protected:
    // The event bus is shared and outlives the test object, so the destructor takes off the same
    // method that is added here. Left in place, a later warning would be delivered to a destroyed
    // object.
    GameTimerTest() { Events::Instance().AddListener(this, &GameTimerTest::OnWarning); }
    ~GameTimerTest() override { Events::Instance().RemoveListener(this, &GameTimerTest::OnWarning); }
    void OnWarning(const TimerWarningEvent& e) { warnings.push_back(e.SecondsLeft); }

    // The seconds left as reported by each warning, in order of arrival, so repeats and a wrong
    // order would both show.
    std::vector<int> warnings;
};

TEST_F(GameTimerTest, ItCountsDownWarningOncePerSecondAndReachesTheEndOnce) {
    GameTimer& timer = platform::SceneObject::Create("Timer").AddComponent<GameTimer>();
    // With four seconds and a warning start of 2, the expected warnings are 2 and then 1; the end
    // itself reports no 0.
    timer.SetTimerMax(4.0f);
    timer.SetWarningStart(2);
    timer.EnableWarnings = true;
    int reached = 0;
    int frames = 0;
    timer.TimeReached.Add([&](GameTimer&) { ++reached; });
    timer.Action = [&] { ++frames; };
    Seconds(1.0f);
    EXPECT_EQ(frames, 0) << "it waits for Run";
    timer.Run();
    // One second more than the timer's four, so a second report of the end or further calls of
    // Action would be noticed.
    Seconds(5.0f);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(warnings, (std::vector<int>{2, 1}));
    EXPECT_FALSE(timer.IsRunning());
    // Action runs once a frame while the timer runs: four seconds at sixty frames give 240, and
    // the margin of 2 allows for rounding at either end.
    EXPECT_NEAR(frames, 4 * 60, 2);

    timer.Restart();
    EXPECT_FLOAT_EQ(timer.TimeLeft(), 4.0f);
    Seconds(1.0f);
    timer.Pause();
    // Pause keeps the time that is left, while Stop further down puts the full four seconds back.
    const float left = timer.TimeLeft();
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(timer.TimeLeft(), left);
    timer.Stop();
    EXPECT_FLOAT_EQ(timer.TimeLeft(), 4.0f);
    EXPECT_FALSE(timer.IsRunning());
}

class ManageButtonTest : public Testing::ScreenFixture {};

TEST_F(ManageButtonTest, ItTurnsIntoTheCaptionAndBackIntoAButton) {
    platform::SceneObject& audience = platform::SceneObject::Create("FractionsPanel");
    audience.transform().SetPosition({320, 568, -0.5f});
    platform::SceneObject& object = platform::SceneObject::Create("Manage");
    object.SetParent(&audience, false);
    object.transform().SetLocalPosition(ManageButton::BUTTON_POS);
    ManageButton& button = object.AddComponent<ManageButton>();
    button.Load("ManageIcon", "Region.Manage");
    Frames(1);
    EXPECT_EQ(button.Text(), "Manage");
    // The colour and the label's place are noted before the first change, so the way back can be
    // compared with the real starting state.
    const platform::Color back = ColorAt("FractionsPanel/Manage");
    const platform::Vector3 beside = button.Label()->transform().LocalPosition();

    int done = 0;
    // The button is disabled before any frame has run, so it takes no press while it is changing.
    button.ToLabel([&] { ++done; });
    EXPECT_EQ(button.State(), ButtonStates::Disabled());
    Seconds(0.7f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(object.transform().LocalPosition(), ManageButton::LABEL_POS);
    // The back and the icon fade to zero alpha and are not removed, which is why they can still be
    // read here and can come back later.
    EXPECT_FLOAT_EQ(ColorAt("FractionsPanel/Manage").a, 0.0f);
    EXPECT_EQ(button.Label()->Color(), platform::Color::Black());
    EXPECT_FLOAT_EQ(button.Icon->Color().a, 0.0f);
    // The caption alone stands in the middle, not where it sat beside the icon.
    EXPECT_FLOAT_EQ(button.Label()->transform().LocalPosition().x, 0.0f);

    // The same counter goes on from 1, so 2 means that each direction called its callback exactly
    // once.
    button.ToButton([&] { ++done; });
    Seconds(0.7f);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(button.State(), ButtonStates::Normal());
    EXPECT_EQ(object.transform().LocalPosition(), ManageButton::BUTTON_POS);
    EXPECT_EQ(ColorAt("FractionsPanel/Manage"), back);
    EXPECT_EQ(button.Label()->Color(), platform::Color::White());
    EXPECT_EQ(button.Label()->transform().LocalPosition(), beside);
}

}  // namespace
}  // namespace Alpha::test
