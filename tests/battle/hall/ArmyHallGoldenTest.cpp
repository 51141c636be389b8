/*
 * Brings the army hall to four moments, a full hand, a resting army, an attack being aimed and a
 * won battle, and compares the screen with stored pictures for a phone and a tablet. Each test
 * sets the session's rest before the hall loads, lets the movement settle and hides the texts
 * last, just before the comparison.
 */
#include "battle/hall/ArmyHall.hpp"
#include "battle/views/ArmyBuilding.hpp"
#include "battle/views/ArmyHeroView.hpp"
#include "tests/battle/hall/hall_fixture.hpp"

#include <gtest/gtest.h>

namespace Testing {
namespace {

using Alpha::ArmyHall;

// The hall's screens drawn at a phone's and a tablet's shape, texts hidden.
class ArmyHallGoldenTest : public ArmyHallFixture, public ::testing::WithParamInterface<ScreenShape> {
protected:
    ArmyHallGoldenTest() : ArmyHallFixture(GetParam()) { Alpha::Player::RealPlayer().SetWonWarTutorialEnabled(false); }

    // The rest has to be 0 before LoadBattle, because a resting army gets the rest panel in place
    // of the attack button.
    ArmyHall& Attack() {
        Session().ArmyRest = 0;
        ArmyHall& hall = NewHall();
        hall.LoadBattle(Foreign(), false, nullptr);
        return hall;
    }
};

TEST_P(ArmyHallGoldenTest, ArmyBuildingWithAFullHand) {
    ArmyHall& hall = Attack();
    hall.Building()->AutoBuild({});
    ASSERT_TRUE(FramesUntil([&] { return !hall.Building()->Filling(); }, 3000));
    Seconds(1.5f);
    HideTexts();
    ExpectGolden(REGIME_GOLDEN_DIR, "army_building_full_hand");
}

TEST_P(ArmyHallGoldenTest, TheRestPanelInArmyManagement) {
    Session().ArmyRest = 3;
    ArmyHall& hall = NewHall();
    hall.LoadManage();
    Seconds(1.5f);
    HideTexts();
    ExpectGolden(REGIME_GOLDEN_DIR, "army_rest_panel");
}

TEST_P(ArmyHallGoldenTest, ABattleMidTurnWithTheAttackArrow) {
    ArmyHall& hall = Attack();
    ASSERT_TRUE(StartAttack(hall));
    Alpha::Army& player = hall.Model()->Position().Side(Alpha::PlayerSide);
    // A card played, then both turns ended through the rules alone (the AI's thinking time
    // would make the picture depend on the machine): the card may attack now.
    for (Alpha::CardView* view : hall.PlayerHand()->Cards) {
        // Takes the first card the player's power can pay for; a dearer one could not be put on
        // the slot.
        if (view->Card != nullptr && view->Card->Data().Cost <= player.Power()) {
            PlayToSlot(hall, *view, 0);
            ASSERT_TRUE(Settled(hall));
            break;
        }
    }
    // Ended only if the turn is still the player's, so that the enemy's turn ended next leads back
    // to the player.
    if (hall.State() == ArmyHall::BattleState::PlayerTurn) {
        hall.Model()->EndTurn(Alpha::PlayerSide);
    }
    hall.Model()->EndTurn(Alpha::EnemySide);
    ASSERT_EQ(hall.State(), ArmyHall::BattleState::PlayerTurn);
    Seconds(1.5f);
    Alpha::CardView* attacker = nullptr;
    for (Alpha::CardView* view : hall.PlayerParty()->Cards) {
        if (view != nullptr && view->Card != nullptr && view->Card->AbleToAttack()) {
            attacker = view;
            break;
        }
    }
    ASSERT_NE(attacker, nullptr);
    const platform::Vector3 towards = hall.EnemyHero()->transform().Position() - attacker->transform().Position();
    // Dragged towards the enemy hero but never released, so the aim is still there to be drawn.
    hall.Input().OnCardHitDrag(*attacker, towards * 0.5f, {});
    hall.Input().OnCardHitDrag(*attacker, towards * 0.3f, {});
    Frames(2);
    ASSERT_NE(hall.Input().Aim(), nullptr);
    HideTexts();
    ExpectGolden(REGIME_GOLDEN_DIR, "battle_mid_turn_arrow");
}

TEST_P(ArmyHallGoldenTest, TheResultOfAWin) {
    ArmyHall& hall = Attack();
    ASSERT_TRUE(StartAttack(hall));
    Seconds(2.0f);
    // The model counts the battle as ended at once, while the result panel gets its art only some
    // frames later, hence the wait.
    hall.Model()->Position().Side(Alpha::EnemySide).Hero.SetHP(0);
    ASSERT_TRUE(hall.Model()->IsBattleEnded());
    ASSERT_TRUE(FramesUntil([&] { return hall.ResultPanel().Art() != nullptr; }, 1200));
    Seconds(1.2f);
    HideTexts();
    ExpectGolden(REGIME_GOLDEN_DIR, "battle_won");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ArmyHallGoldenTest, ::testing::Values(PhoneShape, TabletShape),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Testing
