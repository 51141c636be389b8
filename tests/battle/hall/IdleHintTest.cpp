/*
 * Leaves a battle idle in the player's turn and checks when the pointing hand appears and where it
 * goes. The first test lets the hall's own hint run against the clock, with the number of card
 * battles played and a held card deciding whether it may show. The second calls a separate
 * IdleHint directly on a board described by BoardOf, so the choice of move can be checked without
 * waiting.
 */
#include "battle/controls/TurnButton.hpp"
#include "battle/hall/ArmyHall.hpp"
#include "battle/hall/IdleHint.hpp"
#include "screens/shell/TutorialHand.hpp"
#include "tests/battle/hall/hall_fixture.hpp"

#include <gtest/gtest.h>

namespace Testing {
namespace {

using Alpha::ArmyHall;
using Alpha::CardView;
using Alpha::IdleHint;
using Alpha::Player;
using Alpha::TutorialHand;

// An attack's battle in the player's first turn, the rules at rest.
class IdleHintTest : public ArmyHallFixture {
protected:
    // The number of battles is set before the hall is built. The wait ends when it is the player's
    // turn and the model has nothing left to carry out, so the idle time is not broken by the
    // opening.
    ArmyHall& Battle(int cardBattles) {
        Player::RealPlayer().SetCardBattles(cardBattles);
        Session().ArmyRest = 0;
        ArmyHall& hall = NewHall();
        hall.LoadBattle(Foreign(), false, nullptr);
        EXPECT_TRUE(StartAttack(hall));
        EXPECT_TRUE(FramesUntil(
            [&] { return hall.State() == ArmyHall::BattleState::PlayerTurn && !hall.Model()->Busy(); }, 600));
        return hall;
    }
    // The board points at the hall's own list of cards and at its party, so it must not outlive
    // the hall. The two last values are the screen's left and right edges in world x.
    static IdleHint::Board BoardOf(ArmyHall& hall, float left, float right) {
        return {&hall.PlayerHand()->Cards, hall.PlayerHand()->transform().Position(), hall.PlayerParty(),
                hall.TurnButtonControl()->transform().Position(), left, right};
    }
};

struct IdleRow {
    const char* name;
    int cardBattles;
    bool holding;
    bool hint;
};

TEST_F(IdleHintTest, AnIdleBeginnerIsShownAMoveAfterTenSeconds) {
    const std::vector<IdleRow> rows{
        {"the first battle", 0, false, true},
        {"the second", 1, false, true},
        {"after the second", 2, false, false},
        {"a card held", 0, true, false},
    };
    for (const IdleRow& row : rows) {
        SCOPED_TRACE(row.name);
        ArmyHall& hall = Battle(row.cardBattles);
        // A hand left over from the battle's opening would be taken for the hint, so it is removed
        // and its absence confirmed before time is counted.
        TutorialHand::DestroyHand();
        Frames(40);
        ASSERT_EQ(TutorialHand::Instance(), nullptr);
        if (row.holding) {
            // The card is picked up and never let go, so it counts as held for the whole wait.
            hall.Input().OnCardDrag(*hall.PlayerHand()->Cards.front(), {}, {});
        }
        // Nine seconds stop short of the limit, and a further one and a half go past it: 9 + 1.5 =
        // 10.5.
        Seconds(9.0f);
        EXPECT_EQ(TutorialHand::Instance(), nullptr) << "not before ten seconds";
        Seconds(1.5f);
        EXPECT_EQ(TutorialHand::Instance() != nullptr, row.hint);
        // The hand is a single shared instance apart from the hall, so it has to be removed as
        // well before the next row.
        TutorialHand::DestroyHand();
        platform::Destroy(&hall.Object());
        Frames(40);
    }
}

TEST_F(IdleHintTest, TheHintSwipesAPlayableCardToASlotAlongTheHandOrTapsTheTurnButton) {
    // With two battles behind the player the hall's own hint stays away, so a hand seen here comes
    // from the local one.
    ArmyHall& hall = Battle(2);
    ASSERT_FALSE(hall.PlayerHand()->Cards.empty());
    CardView& first = *hall.PlayerHand()->Cards.front();
    const float x = first.transform().Position().x;
    IdleHint hint;
    // Makes the first card the single playable one, or none at all, whatever the cards cost.
    auto only = [&](bool firstAvailable) {
        for (CardView* view : hall.PlayerHand()->Cards) {
            view->Available = view == &first && firstAvailable;
        }
    };

    // Nothing to play: two taps on the turn button, again in ten seconds.
    only(false);
    hint.ShowMoveVariant(BoardOf(hall, -1000, 1000));
    EXPECT_EQ(hint.Timer(), IdleHint::IDLE_TIME);
    ASSERT_NE(TutorialHand::Instance(), nullptr);
    // The hand stands exactly on the button's x, which tells this case from the two below.
    EXPECT_EQ(TutorialHand::Instance()->transform().Position().x, hall.TurnButtonControl()->transform().Position().x);

    // A playable card on the screen goes to a slot; one off the screen makes the hand swipe
    // along the hand; both again in five seconds.
    only(true);
    // The second range starts 10 to the right of the first card, which puts that card off the
    // screen: at x -200 the screen runs from -190 to 800.
    for (const auto& [left, right] : {std::pair{-1000.0f, 1000.0f}, std::pair{x + 10, x + 1000}}) {
        // A fresh hint drops the timer of the earlier call, so the repeat time checked below was
        // set by this one.
        hint = IdleHint{};
        hint.ShowMoveVariant(BoardOf(hall, left, right));
        EXPECT_EQ(hint.Timer(), IdleHint::REPEAT_TIME);
        ASSERT_NE(TutorialHand::Instance(), nullptr);
        EXPECT_NE(TutorialHand::Instance()->transform().Position().x,
                  hall.TurnButtonControl()->transform().Position().x);
    }
}

}  // namespace
}  // namespace Testing
