/*
 * Saves an army hall in its different modes, rebuilds the game's root on the same session and
 * compares what comes back: army building, the resting army, a battle under way and a finished
 * one. Reopen carries out the save, the teardown and the new start in that order, while the
 * player, the world and the session live on between them. Values to compare are therefore copied
 * before it is called, as the old hall is gone afterwards. The last test writes the saved values
 * by hand to check that unusable ones lead to the map.
 */
#include "battle/controls/ArmyRest.hpp"
#include "battle/hall/ArmyHall.hpp"
#include "battle/views/ArmyBuilding.hpp"
#include "battle/views/CardPicker.hpp"
#include "core/world/Region.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "screens/shell/TutorialControl.hpp"
#include "tests/battle/hall/hall_fixture.hpp"
#include "ui/controls/KSpriteButton.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>

namespace Testing {
namespace {

using Alpha::ArmyHall;
using Alpha::Player;

// A hall saved in some mode, then the game reopened on it: the root is built anew on the
// saved session, as a saved game opens.
class HallRestoreTest : public ArmyHallFixture {
protected:
    // The state is saved while the old root still stands, and the new one starts after two frames
    // have let the old one go. References to the earlier hall or its parts must not be used after
    // this call.
    ArmyHall& Reopen() {
        Alpha::Gameplay::Instance()->SaveRootState();
        platform::Destroy(rootObject);
        Frames(2);
        // The state decides which screen the root opens, so it has to say Army before StartRoot.
        Session().State = Alpha::GameSession::States::Army;
        StartRoot();
        Frames(2);
        EXPECT_NE(Hall(), nullptr);
        return *Hall();
    }


    // Adds up the picker's reputation budgets, so that spending one of them shows up as a smaller
    // sum.
    int Budget(const ArmyHall& hall) const {
        const auto& reputation = hall.Picker()->Reputation;
        return std::accumulate(reputation.begin(), reputation.end(), 0);
    }
};

TEST_F(HallRestoreTest, ArmyBuildingComesBackWithItsHandCharged) {
    Session().ArmyRest = 0;
    Alpha::Region& target = Foreign();
    ArmyHall& hall = NewHall();
    hall.LoadBattle(target, false, nullptr);
    hall.Building()->AutoBuild({});
    // The automatic build deals its cards over many frames. Counts taken before it stops filling
    // would not be those that are saved.
    ASSERT_TRUE(FramesUntil([&] { return !hall.Building()->Filling(); }, 3000));
    const int took = hall.Building()->CardsTook();
    const int budget = Budget(hall);
    // With no card taken, an empty hand after reopening would pass the comparisons below.
    ASSERT_GT(took, 0);

    ArmyHall& again = Reopen();
    ASSERT_NE(again.Building(), nullptr);
    EXPECT_FALSE(again.IsBattle());
    // Comparing addresses works because the world is not rebuilt with the root: the region has to
    // be the same object, not an equal one.
    EXPECT_EQ(again.FoughtRegion(), &target);
    EXPECT_EQ(again.Building()->CardsTook(), took);
    EXPECT_EQ(static_cast<int>(again.PlayerHand()->Cards.size()), took);
    EXPECT_EQ(Budget(again), budget) << "the budgets as they were at the save";
}

// A game killed in the army hall during its first lessons reopens on them once: the hall is
// rebuilt and its hand refilled, and the lessons are queued a single time.
TEST_F(HallRestoreTest, ArmyBuildingReopenedInItsLessonsQueuesThemOnce) {
    Session().ArmyRest = 0;
    Player& player = Player::RealPlayer();
    // The home invasion lessons are switched off and the war lessons put at their start, so the
    // steps counted below are those of the army hall.
    player.SetHomeInvasionTutorialEnabled(false);
    player.SetWarTutorialStep(0);
    ArmyHall& hall = NewHall();
    hall.LoadBattle(Foreign(), false, nullptr);
    ASSERT_NE(Alpha::TutorialControl::Current(), nullptr) << "the hall's lessons run";
    // The number is taken while the presenter exists. It is then destroyed, so the steps counted
    // after reopening can only be newly queued ones, and twice the number would mean they were
    // queued twice.
    const std::size_t queued = Alpha::TutorialControl::Current()->Steps.size();
    platform::Destroy(&Alpha::TutorialControl::Current()->Object());
    Frames(2);

    Reopen();
    ASSERT_NE(Alpha::TutorialControl::Current(), nullptr);
    EXPECT_EQ(Alpha::TutorialControl::Current()->Steps.size(), queued);
}

TEST_F(HallRestoreTest, TheRestPanelComesBackWhileTheArmyStillRests) {
    // Two turns of rest keep the hall from offering an attack, and the same must hold after the
    // reopening.
    Session().ArmyRest = 2;
    ArmyHall& hall = NewHall();
    hall.LoadBattle(Foreign(), false, nullptr);
    Frames(2);
    ASSERT_NE(hall.Rest(), nullptr);
    ArmyHall& again = Reopen();
    EXPECT_NE(again.Rest(), nullptr);
    EXPECT_EQ(again.AttackButton(), nullptr);
}

TEST_F(HallRestoreTest, ABattleComesBackInTheTurnItWasSavedIn) {
    // The flag passed to LoadBattle decides who moves first: an attack opens in the player's turn
    // and a defence in the enemy's, so the two passes cover a save in either turn.
    for (bool defence : {false, true}) {
        SCOPED_TRACE(defence ? "enemy's turn" : "player's turn");
        Session().ArmyRest = 0;
        ArmyHall& hall = NewHall();
        hall.LoadBattle(Foreign(), defence, nullptr);
        ASSERT_TRUE(StartAttack(hall));
        // The snapshot is held by value, because the hall and its model are destroyed by Reopen
        // before the comparison.
        const Alpha::Board saved = hall.Model()->QuietSnapshot();
        const ArmyHall::BattleState state = hall.State();

        ArmyHall& again = Reopen();
        ASSERT_TRUE(again.IsBattle());
        EXPECT_EQ(again.State(), state);
        EXPECT_EQ(again.ForcedInvasion(), defence);
        const Alpha::Board& restored = again.Model()->Position();
        // Hand size, hero's health and power are compared for both sides, so a save that mixed up
        // or left out one army is noticed.
        for (int side : {Alpha::PlayerSide, Alpha::EnemySide}) {
            EXPECT_EQ(restored.Side(side).Hand.Count(), saved.Side(side).Hand.Count());
            EXPECT_EQ(restored.Side(side).Hero.HP(), saved.Side(side).Hero.HP());
            EXPECT_EQ(restored.Side(side).Power(), saved.Side(side).Power());
        }
        EXPECT_NE(again.ExitControl(), nullptr);
        platform::Destroy(rootObject);
        Frames(2);
        // The pointer is cleared because its object has just been destroyed and the loop starts
        // over with a new hall.
        rootObject = nullptr;
    }
}

TEST_F(HallRestoreTest, AFinishedBattleReopensOnItsResultWithoutItsEffectsTwice) {
    Session().ArmyRest = 0;
    Alpha::Region& target = Foreign();
    ArmyHall& hall = NewHall();
    hall.LoadBattle(target, false, nullptr);
    ASSERT_TRUE(StartAttack(hall));
    Alpha::Army& enemy = hall.Model()->Position().Side(Alpha::EnemySide);
    // A hero without health ends the battle at once, with no need to play it out. BattleResult
    // then applies the win, which the owned region confirms.
    enemy.Hero.SetHP(0);
    ASSERT_TRUE(hall.Model()->IsBattleEnded());
    ASSERT_TRUE(hall.BattleResult());
    // Both counters are read after the win has been counted, so a second count on reopening would
    // show as one more.
    const int invaded = Player::RealPlayer().RegionsInvaded();
    const int won = Player::RealPlayer().CardBattlesWon();
    ASSERT_EQ(target.State, Alpha::Region::States::Owned);

    ArmyHall& again = Reopen();
    EXPECT_TRUE(again.BattleEnded());
    EXPECT_TRUE(again.BattleResult());
    EXPECT_EQ(Player::RealPlayer().RegionsInvaded(), invaded);
    EXPECT_EQ(Player::RealPlayer().CardBattlesWon(), won);
    // Entries from before this point are dropped, so the comparison below sees just what closing
    // the result brings: a single end of turn on the map.
    log.clear();
    ASSERT_TRUE(FramesUntil([&] { return Hall() == nullptr; }, 1200));
    EXPECT_EQ(log, std::vector<std::string>{"TheMap:EndTurn"});
}

TEST_F(HallRestoreTest, ABadSaveDropsTheBattleAndOpensTheMap) {
    using Alpha::SerializableValue;
    // Each row names a kind of unusable save and writes it into the session. The last two fill in
    // the flags properly, so that one particular part is what fails.
    const std::vector<std::pair<const char*, std::function<void(Alpha::GameSession&)>>> rows{
        {"nothing saved", [](Alpha::GameSession&) {}},
        {"a flag of another kind", [](Alpha::GameSession& s) { s.AddValue("BattleEnded", 3); }},
        {"a region the world lacks",
         [](Alpha::GameSession& s) {
             s.AddValue("BattleEnded", false);
             s.AddValue("IsManage", false);
             // The enemy's region and the flags are in order, so the region number is what cannot
             // be resolved.
             s.AddValue("Region", 400);
             s.AddValue("EnemyRegion", 0);
             s.AddValue("IsBattle", true);
             s.AddValue("ForcedInvasion", false);
         }},
        {"a battle without its armies",
         [](Alpha::GameSession& s) {
             s.AddValue("BattleEnded", false);
             s.AddValue("IsManage", false);
             // This region can be found, so loading gets past it and fails on the armies, for
             // which no values are written.
             s.AddValue("Region", 1);
             s.AddValue("EnemyRegion", 1);
             s.AddValue("IsBattle", true);
             s.AddValue("ForcedInvasion", false);
             s.AddValue("IsRaining", false);
         }},
    };
    for (const auto& [name, write] : rows) {
        SCOPED_TRACE(name);
        // The values of the row before would otherwise fill the gaps this row means to leave.
        Session().StateValues.Clear();
        write(Session());
        Session().State = Alpha::GameSession::States::Army;
        log.clear();
        // The capture has to be in place before the root starts, because the error is logged while
        // the save is being read.
        platform::LogCapture capture;
        StartRoot();
        // The hall may exist for some frames before it gives up, so its absence is waited for
        // rather than checked at once.
        ASSERT_TRUE(FramesUntil([&] { return Hall() == nullptr; }, 600));
        EXPECT_TRUE(capture.Count(platform::LogLevel::Error) > 0);
        // The map is opened once and no turn is ended, unlike after a finished battle.
        EXPECT_EQ(log, std::vector<std::string>{"TheMap:Open"});
        platform::Destroy(rootObject);
        Frames(2);
    }
}

}  // namespace
}  // namespace Testing
