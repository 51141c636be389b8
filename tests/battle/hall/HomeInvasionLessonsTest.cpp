/*
 * Plays the tutorial battle by dropping cards and checks when the attack lesson and the turn
 * button lesson appear. Progress is kept as a step number in the player's profile, so a test sets
 * it before the battle opens and reads it back after a play. Lessons appear through a shared
 * presenter, which ReadAll has to clear before the next lesson can be told from the last. The
 * first test runs through the enemy's turn and back, the second opens a new hall for each starting
 * step.
 */
#include "battle/hall/ArmyHall.hpp"
#include "battle/hall/HomeInvasionLessons.hpp"
#include "core/LangLibrary.hpp"
#include "screens/shell/TutorialControl.hpp"
#include "tests/battle/hall/hall_fixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Testing {
namespace {

using Alpha::ArmyHall;
using Alpha::CardView;
using Alpha::HomeInvasionLessons;
using Alpha::Player;
using Alpha::TutorialControl;

// The tutorial battle as a fresh profile opens it, played by drops.
class HomeInvasionLessonsTest : public ArmyHallFixture {
protected:
    // The step is written before the root starts, since the battle is opened from there and takes
    // its lessons from the profile.
    ArmyHall& TutorialBattle(int step) {
        Player::RealPlayer().SetHomeInvasionTutorialStep(step);
        Session().State = Alpha::GameSession::States::Map;
        StartRoot();
        EXPECT_NE(Hall(), nullptr);
        return *Hall();
    }
    Alpha::Army& PlayerArmy(ArmyHall& hall) { return hall.Model()->Position().Side(Alpha::PlayerSide); }
    // The first card stands in after a failed search, so the hand must not be empty. The failure
    // is recorded and the test goes on with that card.
    CardView& HandCard(ArmyHall& hall, Alpha::CardType type) {
        for (CardView* view : hall.PlayerHand()->Cards) {
            if (view->Card->GetType() == type) {
                return *view;
            }
        }
        ADD_FAILURE() << "no such card in the hand";
        return *hall.PlayerHand()->Cards.front();
    }
    // Every step queued so far read and dismissed.
    bool ReadAll() {
        // The condition does the work: on each check it skips the step in view, and it is met when
        // no presenter is left. A presenter without a cloud is waited for rather than skipped.
        return FramesUntil(
            [] {
                TutorialControl* tutor = TutorialControl::Current();
                if (tutor != nullptr && tutor->Cloud != nullptr) {
                    tutor->Skip();
                }
                return tutor == nullptr;
            },
            3000);
    }
    static std::string Lesson(int step) { return Alpha::LangLibrary::GetText(TutorialControl::TextKey(step)); }
};

TEST_F(HomeInvasionLessonsTest, TheAttackLessonComesOnceWithTheTurnTheEnemyHandsBack) {
    ArmyHall& hall = TutorialBattle(0);
    ASSERT_TRUE(ReadAll()) << "the opening lessons";

    // The Dog leaves one power, which pays for nothing else: the turn ends by itself.
    PlayToSlot(hall, HandCard(hall, Alpha::CardType::Dog), 0);
    ASSERT_TRUE(Settled(hall));
    // Playing the card has moved the profile one step on, although the attack lesson itself is
    // still to come.
    EXPECT_EQ(Player::RealPlayer().HomeInvasionTutorialStep(), 1);
    Frames(2);
    EXPECT_EQ(TutorShown(), "") << "no attack lesson in the turn the card was played";

    // The enemy's turn has to be seen first. It is still the player's turn just after the play, so
    // the wait below would otherwise end at once.
    ASSERT_TRUE(FramesUntil([&] { return hall.State() == ArmyHall::BattleState::EnemyTurn; }, 60));
    // The end of the battle also ends this wait, so a lost battle fails on the next line instead
    // of running out the 3000 frames.
    ASSERT_TRUE(FramesUntil([&] { return hall.State() == ArmyHall::BattleState::PlayerTurn || hall.BattleEnded(); },
                            3000));
    ASSERT_FALSE(hall.BattleEnded());
    Frames(2);
    EXPECT_EQ(TutorShown(), Lesson(HomeInvasionLessons::AttackStep));
    ASSERT_TRUE(ReadAll());

    // A card played in that turn draws the turn again, without the lesson again.
    PlayerArmy(hall).SetPower(9);
    // The Dog was dropped on slot 0, so this card goes to the next one. The raised power pays for
    // it and keeps the turn from ending for want of a playable card.
    PlayToSlot(hall, HandCard(hall, Alpha::CardType::Machinegunman), 1);
    ASSERT_TRUE(Settled(hall));
    Frames(2);
    EXPECT_EQ(TutorShown(), "");
}

// One starting step with what a play must bring: whether the lesson shows, and the step saved
// afterwards. From step 2 the lesson shows and the step becomes 3, while steps 1 and 3 stay as
// they are.
struct TurnButtonRow {
    const char* name;
    int step;
    bool lesson;
    int stepAfter;
};

TEST_F(HomeInvasionLessonsTest, TheTurnButtonLessonWaitsForTheFirstAttackAndComesOnlyWhileTheTurnGoesOn) {
    const std::vector<TurnButtonRow> rows{
        {"before the first attack", 1, false, 1},
        {"after the first attack", 2, true, 3},
        {"already read", 3, false, 3},
    };
    for (const TurnButtonRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row overwrites the step, so what the row before it saved does not carry over.
        Player::RealPlayer().SetHomeInvasionTutorialStep(row.step);
        ArmyHall& hall = NewHall();
        hall.LoadTutorialBattle();
        Frames(2);
        // Power to spare, so the turn goes on after the Dog.
        PlayerArmy(hall).SetPower(9);
        PlayToSlot(hall, HandCard(hall, Alpha::CardType::Dog), 0);
        ASSERT_TRUE(Settled(hall));
        EXPECT_EQ(hall.State(), ArmyHall::BattleState::PlayerTurn);
        // Compares with the lesson's own text rather than with an empty one, so another lesson on
        // screen still counts as this one not being shown.
        EXPECT_EQ(TutorShown() == Lesson(HomeInvasionLessons::TurnButtonStep), row.lesson);
        EXPECT_EQ(Player::RealPlayer().HomeInvasionTutorialStep(), row.stepAfter);
        // Clears the presenter before the hall goes, so that no step of this row is still up when
        // the next row looks.
        ReadAll();
        platform::Destroy(&hall.Object());
        Frames(2);
    }
}

}  // namespace
}  // namespace Testing
