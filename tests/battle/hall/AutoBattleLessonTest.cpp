/*
 * Plays an attack far enough to reach the battle menu and follows the auto battle lesson through
 * its two ways in: the player's first pull of the menu's tab, or the growth of the army's power.
 * Battle prepares the profile and the hall, Shown reads the lesson's text off the presenter, and
 * Dismissed clears the presenter so that the pointing hand can be checked alone. Both tests also
 * check that the profile's flag is cleared as the lesson is shown, and that a later pull does not
 * teach it again.
 */
#include "battle/controls/ExitBattleControl.hpp"
#include "battle/hall/ArmyHall.hpp"
#include "core/LangLibrary.hpp"
#include "screens/shell/DialogButton.hpp"
#include "screens/shell/TalkCloud.hpp"
#include "screens/shell/TutorialControl.hpp"
#include "screens/shell/TutorialHand.hpp"
#include "tests/battle/hall/hall_fixture.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace Testing {
namespace {

using Alpha::ArmyHall;
using Alpha::ExitBattleControl;
using Alpha::Player;
using Alpha::TutorialControl;
using Alpha::TutorialHand;

class AutoBattleLessonTest : public ArmyHallFixture {
protected:
    // An attack under way whose battle menu has come in, with the lesson still to see.
    ArmyHall& Battle() {
        // The flag is raised for every battle here, since showing the lesson clears it in the
        // player's profile.
        Player::RealPlayer().SetAutobattleTutorialEnabled(true);
        Session().ArmyRest = 0;
        ArmyHall& hall = NewHall();
        hall.LoadBattle(Foreign(), false, nullptr);
        EXPECT_TRUE(StartAttack(hall));
        // The tab counts as ready once its button is back in the normal state. Pressing it earlier
        // would test a menu still on its way in.
        EXPECT_TRUE(FramesUntil(
            [&] { return hall.ExitControl()->OpenButton->State() == Alpha::KButton::States::Normal(); }, 600));
        return hall;
    }
    // Gives an empty text both when there is no presenter and when the presenter has no cloud yet,
    // so a check against "" means that nothing can be read on screen.
    static std::string Shown() {
        TutorialControl* tutor = TutorialControl::Current();
        if (tutor == nullptr || tutor->Cloud == nullptr) {
            return {};
        }
        return static_cast<Alpha::KText*>(tutor->Cloud->Content)->Text();
    }
    // The step on screen is dismissed and the presenter has gone.
    bool Dismissed() {
        Seconds(1.1f);
        // Skip is asked for once. If the presenter has already gone there is nothing to skip and
        // the wait below ends at once.
        if (TutorialControl* tutor = TutorialControl::Current()) {
            tutor->Skip();
        }
        return FramesUntil([] { return TutorialControl::Current() == nullptr; }, 600);
    }
    // The hand bobs over its target, well inside a button's half width.
    static bool HandAt(const Alpha::KButton& button) {
        const TutorialHand* hand = TutorialHand::Instance();
        if (hand == nullptr) {
            return false;
        }
        const platform::Vector3 offset = hand->transform().Position() - button.transform().Position();
        return std::fabs(offset.x) < 40.0f && std::fabs(offset.y) < 40.0f;
    }
    // Members are initialised after the base class, so the fixture's constructor has run by the
    // time this text is looked up.
    const std::string lesson = Alpha::LangLibrary::GetText(TutorialControl::TextKey(44));
};

TEST_F(AutoBattleLessonTest, TheFirstPullOfTheTabTeachesAutoBattleThenPointsAtItsButton) {
    ArmyHall& hall = Battle();
    ExitBattleControl& menu = *hall.ExitControl();
    EXPECT_EQ(Shown(), "");

    menu.OpenButton->InvokePress();
    EXPECT_TRUE(menu.Opened());
    // The flag is already down while the lesson is still on screen, so it records that the lesson
    // was shown, not that it was read.
    EXPECT_FALSE(Player::RealPlayer().AutobattleTutorialEnabled());
    EXPECT_EQ(Shown(), lesson);
    ASSERT_TRUE(Dismissed());
    EXPECT_TRUE(HandAt(*menu.AutobattleButton)) << "the hand taps the auto button once the lesson is read";

    menu.AutobattleButton->InvokePress();
    // No frame passes between the press and these two checks: the hand has to go and auto battle
    // has to start within the press itself.
    EXPECT_EQ(TutorialHand::Instance(), nullptr);
    EXPECT_TRUE(hall.AutoBattle());
    Seconds(1.0f);

    // Once seen, the tab only opens and closes the menu.
    menu.OpenButton->InvokePress();
    // The tab toggles the menu, so ending up open here also shows that the press on the auto
    // button had left it closed.
    Frames(2);
    EXPECT_EQ(TutorialControl::Current(), nullptr);
    EXPECT_EQ(TutorialHand::Instance(), nullptr);
    EXPECT_TRUE(menu.Opened());
}

TEST_F(AutoBattleLessonTest, AnArmyGrownToSixPowerIsPointedAtTheTabWhoseNextPullOnlyTakesTheHandAway) {
    ArmyHall& hall = Battle();
    ExitBattleControl& menu = *hall.ExitControl();
    Alpha::Army& player = hall.Model()->Position().Side(Alpha::PlayerSide);
    // The enemy's end of turn raises it to six.
    player.MaxPower = Alpha::AutoBattleLesson::UnaskedPower - 1;
    // Ending the player's turn must not show the lesson yet. It is due when the enemy's end of
    // turn hands the move back with the power grown from one below the limit to the limit.
    hall.Model()->EndTurn(Alpha::PlayerSide);
    Frames(2);
    EXPECT_EQ(Shown(), "") << "nothing in the enemy's turn";
    hall.Model()->EndTurn(Alpha::EnemySide);
    Frames(2);
    EXPECT_EQ(Shown(), lesson);
    EXPECT_FALSE(Player::RealPlayer().AutobattleTutorialEnabled());
    // The menu is still closed on this path, so the hand points at the tab that opens it rather
    // than at the auto button inside.
    EXPECT_TRUE(HandAt(*menu.OpenButton));
    ASSERT_TRUE(Dismissed());

    menu.OpenButton->InvokePress();
    Frames(2);
    EXPECT_TRUE(menu.Opened());
    EXPECT_EQ(TutorialHand::Instance(), nullptr);
    EXPECT_EQ(TutorialControl::Current(), nullptr) << "the lesson is not taught a second time";
}

}  // namespace
}  // namespace Testing
