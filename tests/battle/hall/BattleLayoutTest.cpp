/*
 * Opens a battle in two ways, through the game's root as the tutorial and directly as an attack,
 * and checks where its parts stand on a phone's and a tablet's screen. The hand's cards have to
 * fit between the party row and the screen's bottom edge, the backdrop's gradients have to reach
 * past the screen's edges, and a dropped card has to end on its slot. Measurements are in world
 * units and taken after the opening or the drop has had time to play out. The hand and drop checks
 * first make sure that they have a card to look at.
 */
#include "battle/hall/ArmyHall.hpp"
#include "game/root/screen_metrics.hpp"
#include "map/MapAsBackground.hpp"
#include "map/MapController.hpp"
#include "tests/battle/hall/hall_fixture.hpp"
#include "ui/meshes/RadialGradient.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Testing {
namespace {

using Alpha::ArmyHall;
using Alpha::CardView;

// Where the battle's parts stand on a phone's and a tablet's screen.
class BattleLayoutTest : public ArmyHallFixture, public ::testing::WithParamInterface<ScreenShape> {
protected:
    BattleLayoutTest() : ArmyHallFixture(GetParam()) {}

    // The root opens this battle by itself from the map state, so the step and the state must be
    // set before StartRoot, and Hall() is fetched after it.
    ArmyHall& TutorialBattle() {
        Alpha::Player::RealPlayer().SetHomeInvasionTutorialStep(3);
        Session().State = Alpha::GameSession::States::Map;
        StartRoot();
        return *Hall();
    }
    ArmyHall& AttackBattle() {
        // No rest may be left, because a resting army gets the rest panel and no attack button.
        Session().ArmyRest = 0;
        ArmyHall& hall = NewHall();
        hall.LoadBattle(Foreign(), false, nullptr);
        EXPECT_TRUE(StartAttack(hall));
        return hall;
    }

    // Once the opening has played: the party's empty slots are card-sized, and no card of
    // the hand reaches them or the screen's bottom edge.
    void ExpectHandBelowParty(ArmyHall& hall) {
        Seconds(1.5f);
        ASSERT_FALSE(hall.PlayerHand()->Cards.empty());
        // Half a card below the row's middle is the lower edge of a slot. With the row at y 0 and
        // cards 200 high it lies at -100, and a hand card's top has to stay below that.
        const float partyBottom =
            hall.PlayerParty()->transform().Position().y - hall.PlayerHand()->Cards.front()->Size().y / 2.0f;
        for (const CardView* card : hall.PlayerHand()->Cards) {
            EXPECT_LT(Top(*card), partyBottom) << card->Object().Name();
            EXPECT_GT(Bottom(*card), Alpha::Help::TargetScreenZero().y) << card->Object().Name();
        }
    }
    // The lossy scale includes the parents' scales, so a shrunken hand is measured as drawn. A
    // card 200 high at y -300 and scale 0.5 has its top at -250.
    static float Top(const CardView& card) {
        return card.transform().Position().y + card.Size().y * card.transform().LossyScale().y / 2.0f;
    }
    static float Bottom(const CardView& card) {
        return card.transform().Position().y - card.Size().y * card.transform().LossyScale().y / 2.0f;
    }
};

TEST_P(BattleLayoutTest, TheTutorialBattlesHandStandsBelowThePartyRow) {
    ExpectHandBelowParty(TutorialBattle());
}

TEST_P(BattleLayoutTest, AnAttacksHandStandsBelowThePartyRow) {
    ExpectHandBelowParty(AttackBattle());
}

TEST_P(BattleLayoutTest, TheBackdropsGradientsCoverTheWholeScreen) {
    TutorialBattle();
    Frames(2);
    const auto* back = Alpha::Gameplay::Instance()->Object().GetComponentInChildren<Alpha::MapAsBackground>();
    ASSERT_NE(back, nullptr);
    Alpha::MapController* map = back->Map;
    ASSERT_NE(map, nullptr);
    const platform::Vector3 zero = Alpha::Help::TargetScreenZero();
    const platform::Vector3 max = Alpha::Help::TargetScreenMax();
    int gradients = 0;
    // Looks at direct children only. Those without a gradient are passed over, and the count after
    // the loop keeps the test from passing when none is found.
    for (platform::SceneObject* child : map->Object().Children()) {
        const auto* gradient = child->GetComponent<Alpha::RadialGradient>();
        if (gradient == nullptr) {
            continue;
        }
        ++gradients;
        // A gradient's position is its lower left corner, so its far edges are that corner plus
        // the content size. From x -10 with a width of 1300 it reaches 1290, which must be at or
        // past the screen's right edge.
        const platform::Vector3 corner = child->transform().Position();
        EXPECT_LE(corner.x, zero.x) << child->Name();
        EXPECT_LE(corner.y, zero.y) << child->Name();
        EXPECT_GE(corner.x + gradient->ContentSize().x, max.x) << child->Name();
        EXPECT_GE(corner.y + gradient->ContentSize().y, max.y) << child->Name();
    }
    EXPECT_EQ(gradients, 2) << "the map's own background and the backdrop's tint";
}

TEST_P(BattleLayoutTest, ACardDroppedAnywhereOnASlotSitsDownInItsFrame) {
    // Dropped near a corner of the second slot's catch zone, while it still glides into the
    // fan: it used to stay where the finger let it go, half over the next slot's frame.
    ArmyHall& hall = AttackBattle();
    Alpha::Army& player = hall.Model()->Position().Side(Alpha::PlayerSide);
    CardView* played = nullptr;
    // Takes the first card the player can pay for, since one that costs more than the power at
    // hand could not be played. With a power of 1 and costs of 3, 1 and 1 it picks the second
    // card.
    for (CardView* view : hall.PlayerHand()->Cards) {
        if (view->Card->Data().Cost <= player.Power()) {
            played = view;
            break;
        }
    }
    ASSERT_NE(played, nullptr);
    // Slots count from zero, so 1 is the second. The offset moves the drop 70 to the right of and
    // 90 below the slot's own place, which leaves a clear distance for the card to travel back.
    PlayToSlot(hall, *played, 1, {70, -90, 0});
    ASSERT_TRUE(Settled(hall));
    Seconds(1.0f);
    // The party's list is indexed by slot, so this confirms the drop was accepted in that slot
    // before its position is looked at.
    ASSERT_EQ(hall.PlayerParty()->Cards[1], played);
    const platform::Vector3 frame = hall.PlayerParty()->transform().Position() + Alpha::ArmyPartyView::SlotOffset(1);
    EXPECT_NEAR(played->transform().Position().x, frame.x, 1.0f);
    EXPECT_NEAR(played->transform().Position().y, frame.y, 1.0f);
    // The local scale is used because the card now belongs to the party row, where full size is
    // one.
    EXPECT_NEAR(played->transform().LocalScale().x, 1.0f, 0.01f) << "back to its size from the drag's";
}

INSTANTIATE_TEST_SUITE_P(Shapes, BattleLayoutTest, ::testing::Values(PhoneShape, TabletShape),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Testing
