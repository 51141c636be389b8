/*
 * Checks what cards set off when they are played, die, change sides or see a turn end, and how
 * combat reports deaths. A table of cases drives one parameterised test: each case builds a board,
 * makes its event happen with scripted draws, and has the board's text form compared with the
 * expected one. The tests after the table call Combat and Abilities directly, some with a view
 * attached to a card, to check that a view changes neither the outcome nor the reported death and
 * that zone events need one.
 */
#include "battle/rules/Triggers.hpp"

#include "battle/rules/Abilities.hpp"
#include "battle/rules/Combat.hpp"
#include "core/events/CardZoneChangedEvent.hpp"
#include "core/events/Events.hpp"
#include "tests/battle/rules/battle_fixture.hpp"

#include <gtest/gtest.h>

namespace Alpha {
namespace {

using namespace Testing;
using enum Ability;
using T = CardType;

struct TriggerCase {
    // Becomes the suffix of the test's name, so it must be unique among the cases and free of
    // spaces and punctuation.
    const char* name;
    // Builds the board and makes the event happen with `random`.
    std::function<void(Board&, RandomGenerator&)> run;
    // Taken front to back. An empty script means that any draw throws.
    std::deque<int> draws;
    // Health comes before attack. No braces means exactly the inborn abilities; {} means that the
    // inborn ones are gone.
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in TriggerCase's namespace;
// without it a failure would print the struct's raw bytes.
void PrintTo(const TriggerCase& c, std::ostream* os) {
    *os << c.name;
}

// The slot must hold a card, since its id is read before the destruction starts.
void Kill(Board& board, RandomGenerator& random, int side, int slot) {
    Combat::Destroy({board, random}, {side, board.Side(side).Party.At(slot)->Id});
}

// PlayInto is called without a generator here, so setting up a board may not draw; the script
// covers only the event under test.
const TriggerCase TriggerCases[] = {
    {"TwoAttackAurasThenOneDies",
     [](Board& b, RandomGenerator& r) {
         PlayInto(b, PlayerSide, 0, T::Police);
         PlayInto(b, PlayerSide, 1, T::Police);
         PlayInto(b, PlayerSide, 2, T::SuitMan);
         // SuitMan's own attack is 3 and a Police adds 1, so 4 shows that the death took back one
         // bonus and left the other.
         Kill(b, r, PlayerSide, 0);
     },
     {}, "P20 [] [Police 2/1] [SuitMan 5/4] [] |\nE20 [] [] [] [] |"},
    {"AuraAndDebuffAddUp",
     [](Board& b, RandomGenerator&) {
         PlayInto(b, EnemySide, 0, T::Propagandist);
         PlayInto(b, PlayerSide, 0, T::Judge);
         PlayInto(b, PlayerSide, 1, T::SuitMan);
     },
     {}, "P20 [Judge 3/0] [SuitMan 5/4] [] [] |\nE20 [Propagandist 8/2] [] [] [] |"},
    {"TheDebuffGoesWithItsHolder",
     [](Board& b, RandomGenerator& r) {
         PlayInto(b, EnemySide, 0, T::Propagandist);
         PlayInto(b, PlayerSide, 1, T::SuitMan);
         Kill(b, r, EnemySide, 0);
     },
     {}, "P20 [] [SuitMan 5/3] [] [] |\nE20 [] [] [] [] |"},
    {"TheOnlyShieldGiverTakesItsShieldsButNotInbornOnes",
     [](Board& b, RandomGenerator& r) {
         PlayInto(b, PlayerSide, 0, T::Amie);
         PlayInto(b, PlayerSide, 1, T::SuitMan);
         PlayInto(b, PlayerSide, 2, T::Fox);
         // Clearing Shield from the whole party would print Fox as 2/2{}; only the shield given to
         // SuitMan may go.
         Kill(b, r, PlayerSide, 0);
     },
     {}, "P20 [] [SuitMan 5/3] [Fox 2/2] [] |\nE20 [] [] [] [] |"},
    {"WithASecondShieldGiverOnlyThatOneLosesItsShield",
     [](Board& b, RandomGenerator& r) {
         PlayInto(b, PlayerSide, 0, T::Amie);
         PlayInto(b, PlayerSide, 1, T::Amie);
         PlayInto(b, PlayerSide, 2, T::SuitMan);
         Kill(b, r, PlayerSide, 0);
     },
     {}, "P20 [] [Amie 1/1] [SuitMan 5/3{Shield}] [] |\nE20 [] [] [] [] |"},
    {"BoomWithNoOpposingCardHitsTheHero",
     [](Board& b, RandomGenerator& r) {
         PlayInto(b, PlayerSide, 0, T::BombToken);
         // The 0 goes with the hero as target and the 3 is the damage: 20 - 3 = 17.
         Kill(b, r, PlayerSide, 0);
     },
     {0, 3}, "P20 [] [] [] [] |\nE17 [] [] [] [] |"},
    {"BoomOnACardTakesItsShieldFirst",
     [](Board& b, RandomGenerator& r) {
         // Fox is the only card opposite, so the draw of 1 means Fox although it stands in slot 2.
         // The shield absorbs all 4 damage and is used up, leaving 2 HP.
         PlayInto(b, EnemySide, 2, T::Fox);
         PlayInto(b, PlayerSide, 0, T::BombToken);
         Kill(b, r, PlayerSide, 0);
     },
     {1, 4}, "P20 [] [] [] [] |\nE20 [] [] [Fox 2/2{}] [] |"},
    {"BoomReturnedToAHandDoesNothing",
     [](Board& b, RandomGenerator& r) {
         const CardId bomb = PlayInto(b, PlayerSide, 0, T::BombToken);
         // Leaving for the hand is not a death; if Boom ran, its first draw would throw.
         Abilities::ReturnToHand({b, r}, bomb, PlayerSide);
     },
     {}, "P20 [] [] [] [] | BombToken 1/1\nE20 [] [] [] [] |"},
    {"DeathKillKillsAShieldedCard",
     [](Board& b, RandomGenerator& r) {
         PlayInto(b, PlayerSide, 0, T::Godfather);
         PlayInto(b, EnemySide, 1, T::Tank);
         Kill(b, r, PlayerSide, 0);
     },
     {0}, "P20 [] [] [] [] |\nE20 [] [] [] [] |"},
    {"ADeathInsideADeathRunsWhole",
     [](Board& b, RandomGenerator& r) {
         PlayInto(b, PlayerSide, 0, T::Godfather);
         PlayInto(b, EnemySide, 1, T::BombToken);
         PlayInto(b, EnemySide, 2, T::Police);
         PlayInto(b, EnemySide, 3, T::SuitMan);
         // One script serves both deaths: 0 picks the BombToken for Godfather's kill, then the
         // Boom draws 0 for the hero and 2 for the damage, 20 - 2 = 18.
         Kill(b, r, PlayerSide, 0);
     },
     {0, 0, 2}, "P18 [] [] [] [] |\nE20 [] [] [Police 2/1] [SuitMan 5/4] |"},
    {"HealWithNothingDamagedHealsNothing",
     [](Board& b, RandomGenerator& r) {
         PlayInto(b, PlayerSide, 0, T::Nurse);
         PlayInto(b, PlayerSide, 1, T::SuitMan);
         Triggers::EndOfTurn({b, r}, PlayerSide);
     },
     {}, "P20 [Nurse 3/1] [SuitMan 5/3] [] [] |\nE20 [] [] [] [] |"},
    {"HealMendsOneDamagedCard",
     [](Board& b, RandomGenerator& r) {
         PlayInto(b, PlayerSide, 0, T::Nurse);
         b.Find(PlayInto(b, PlayerSide, 1, T::SuitMan))->SetHP(2);
         // SuitMan goes from 2 to 3 HP out of 5; the single draw picks him as the one damaged
         // card.
         Triggers::EndOfTurn({b, r}, PlayerSide);
     },
     {0}, "P20 [Nurse 3/1] [SuitMan 3/3(5)] [] [] |\nE20 [] [] [] [] |"},
    {"AHealCardMovedAcrossTwiceHealsOncePerTurn",
     [](Board& b, RandomGenerator& r) {
         const CardId nurse = PlayInto(b, PlayerSide, 0, T::Nurse);
         b.Find(nurse)->SetHP(1);
         // If moving across left a second heal behind, the nurse, still damaged at 2 of 3, would
         // need another draw and the script would throw.
         Abilities::ChangeParty({b, r}, nurse, EnemySide, 2);
         Abilities::ChangeParty({b, r}, nurse, PlayerSide, 1);
         Triggers::EndOfTurn({b, r}, PlayerSide);
     },
     {0}, "P20 [] [Nurse 2/1(3)] [] [] |\nE20 [] [] [] [] |"},
    {"HasteFromAnAuraInThePlayTurn",
     [](Board& b, RandomGenerator&) {
         PlayInto(b, PlayerSide, 0, T::Hater);
         // The ! shows that Haste lets SuitMan attack in the turn he is played; Hater, without it,
         // has to wait.
         PlayInto(b, PlayerSide, 1, T::SuitMan);
     },
     {}, "P20 [Hater 3/3] [SuitMan 5/3{Haste}!] [] [] |\nE20 [] [] [] [] |"},
    {"DoubleTurnFromAnAuraAfterTheFirstAttack",
     [](Board& b, RandomGenerator& r) {
         const CardId suit = PlayInto(b, PlayerSide, 0, T::SuitMan);
         b.Find(suit)->Untap();
         Combat::Hit({b, r}, suit, UnitRef::Hero(EnemySide), {});
         // Runs after the hit and before Sensei arrives, so the aura meets a card whose one attack
         // is spent and has to free it again.
         b.Side(PlayerSide).Party.UpdateAttackAvailability();
         PlayInto(b, PlayerSide, 1, T::Sensei);
     },
     {}, "P20 [SuitMan 5/3{DoubleTurn}!] [Sensei 6/2] [] [] |\nE17 [] [] [] [] |"},
    {"TheDoubleTurnAuraTakesBackAnUnusedSecondAttack",
     [](Board& b, RandomGenerator& r) {
         PlayInto(b, PlayerSide, 0, T::Sensei);
         const CardId suit = PlayInto(b, PlayerSide, 1, T::SuitMan);
         b.Side(PlayerSide).Party.Untap();
         Combat::Hit({b, r}, suit, UnitRef::Hero(EnemySide), {});
         // SuitMan has used one of two attacks; losing DoubleTurn must also remove the second, so
         // no ! may remain.
         Kill(b, r, PlayerSide, 0);
     },
     {}, "P20 [] [SuitMan 5/3] [] [] |\nE17 [] [] [] [] |"},
    {"ABoomThatKillsTheAttackerKillsItOnce",
     [](Board& b, RandomGenerator& r) {
         PlayInto(b, EnemySide, 0, T::BombToken);
         const CardId police = PlayInto(b, PlayerSide, 0, T::Police);
         PlayInto(b, PlayerSide, 1, T::SuitMan);
         b.Find(police)->Untap();
         bool died = false;
         // The Boom draws 1 for Police and 2 for the damage, enough for its 2 HP. Its aura must be
         // withdrawn once only: a second withdrawal would leave SuitMan at 2 attack instead of 3.
         Combat::Hit({b, r}, police, {EnemySide, b.Side(EnemySide).Party.At(0)->Id},
                     [&died](bool attackerDied) { died = attackerDied; });
         EXPECT_TRUE(died);
     },
     {1, 2}, "P20 [] [SuitMan 5/3] [] [] |\nE20 [] [] [] [] |"},
};

class BattleTriggerTest : public testing::TestWithParam<TriggerCase> {};

// A draw too many throws inside `run`; a draw too few is caught by the last check.
TEST_P(BattleTriggerTest, LeavesTheBoard) {
    const TriggerCase& c = GetParam();
    Board board = MakeBoard();
    ScriptedDraws draws(c.draws);
    c.run(board, draws);
    EXPECT_EQ(Describe(board), c.expected);
    EXPECT_TRUE(draws.Exhausted());
}

INSTANTIATE_TEST_SUITE_P(Battle, BattleTriggerTest, testing::ValuesIn(TriggerCases),
                         [](const testing::TestParamInfo<TriggerCase>& info) { return std::string(info.param.name); });

// With a view the attacker takes its damage first and the deaths come at the end of the
// animation; without one the target dies first. With no death handler both give one board.
TEST(BattleCombatTest, BothDeathOrdersGiveOneBoardWithoutDeathHandlers) {
    struct Row {
        T attacker;
        T target;
    } rows[] = {{T::Hammer, T::SuitMan}, {T::Hammer, T::Sniper}, {T::Sniper, T::Hammer},
                {T::SoldierToken, T::Sniper}, {T::Miner, T::Hammer}, {T::Airplane, T::Fox},
                {T::Tank, T::Farmer}};
    for (const Row row : rows) {
        Board plain = MakeBoard();
        const CardId attacker = Put(plain, PlayerSide, 1, row.attacker);
        const CardId target = Put(plain, EnemySide, 2, row.target);
        // The view outlives the board whose card it shows (the card tells it when it goes).
        InstantCardView view;
        // The copy keeps the card ids, so the same attacker and target can be named on both
        // boards.
        Board shown = plain;
        shown.Find(attacker)->View.Set(&view);
        ScriptedDraws none;
        // Optional, so that a callback that never ran on one board differs from one that reported
        // false.
        std::optional<bool> plainDied;
        std::optional<bool> shownDied;
        Combat::Hit({plain, none}, attacker, {EnemySide, target}, [&](bool died) { plainDied = died; });
        Combat::Hit({shown, none}, attacker, {EnemySide, target}, [&](bool died) { shownDied = died; });
        EXPECT_EQ(Describe(shown), Describe(plain)) << CardTypeName(row.attacker) << " on " << CardTypeName(row.target);
        EXPECT_EQ(shownDied, plainDied);
    }
}

TEST(BattleCombatTest, AMeleeOfTwoDyingCardsReportsTheAttackersDeath) {
    Board board = MakeBoard();
    const CardId soldier = Put(board, PlayerSide, 0, T::SoldierToken);
    const CardId sniper = Put(board, EnemySide, 0, T::Sniper);
    ScriptedDraws none;
    bool died = false;
    Combat::Hit({board, none}, soldier, {EnemySide, sniper}, [&died](bool attackerDied) { died = attackerDied; });
    EXPECT_TRUE(died);
    EXPECT_EQ(Describe(board), "P20 [] [] [] [] |\nE20 [] [] [] [] |");
}

TEST(BattleCombatTest, AShotOnAShieldTakesTheShieldOnly) {
    Board board = MakeBoard();
    const CardId plane = Put(board, PlayerSide, 0, T::Airplane);
    const CardId fox = Put(board, EnemySide, 0, T::Fox);
    ScriptedDraws none;
    Combat::Hit({board, none}, plane, {EnemySide, fox}, {});
    EXPECT_EQ(Describe(board), "P20 [Airplane 3/5] [] [] [] |\nE20 [Fox 2/2{}] [] [] [] |");
}

TEST(BattleCombatTest, ADestroyedCardDiesOnce) {
    Board board = MakeBoard();
    const CardId police = PlayInto(board, PlayerSide, 0, T::Police);
    PlayInto(board, PlayerSide, 1, T::SuitMan);
    ScriptedDraws none;
    Combat::Destroy({board, none}, {PlayerSide, police});
    // The id no longer names a card in the party. Taking the aura back again would drop SuitMan
    // from 3 attack to 2.
    Combat::Destroy({board, none}, {PlayerSide, police});
    EXPECT_EQ(Describe(board), "P20 [] [SuitMan 5/3] [] [] |\nE20 [] [] [] [] |");
}

// Registers its own address with the shared event bus, so the destructor resets the bus before a
// later test could call a listener that is gone.
class ZoneListener {
public:
    ZoneListener() { Events::Instance().AddListener(this, &ZoneListener::Heard); }
    ~ZoneListener() { Events::ResetInstance(); }
    void Heard(const CardZoneChangedEvent& e) {
        Zones.push_back(e.TargetZone);
        Triggers.push_back(e.PlayTrigger);
    }
    // Parallel to Triggers: the same index in both belongs to one event.
    std::vector<CardZoneChangedEvent::Zone> Zones;
    std::vector<bool> Triggers;
};

// Plays a Thief against a lone Hammer twice, first with no view and then with one on the Hammer.
// Only the second theft may send an event, and the view must follow the card into the thief's
// hand.
TEST(BattleZoneEventTest, OnlyShownCardsAreAnnounced) {
    ZoneListener listener;
    Board board = MakeBoard();
    Put(board, EnemySide, 0, T::Hammer);
    const CardId thief = Put(board, PlayerSide, 0, T::Thief);
    ScriptedDraws draws({0});
    Abilities::OnCardPlay({board, draws}, thief, EnemySide, nullptr, {});
    EXPECT_TRUE(listener.Zones.empty());

    // Declared before the board so that it outlives the card showing it.
    InstantCardView view;
    Board shown = MakeBoard();
    Put(shown, EnemySide, 0, T::Hammer);
    const CardId other = Put(shown, PlayerSide, 0, T::Thief);
    shown.Side(EnemySide).Party.At(0)->View.Set(&view);
    ScriptedDraws again({0});
    Abilities::OnCardPlay({shown, again}, other, EnemySide, nullptr, {});
    ASSERT_EQ(listener.Zones.size(), 1u);
    EXPECT_EQ(listener.Zones[0], CardZoneChangedEvent::Zone::Hand);
    EXPECT_FALSE(listener.Triggers[0]);
    EXPECT_EQ(shown.Side(PlayerSide).Hand.At(0)->View.Get(), &view);
}

}  // namespace
}  // namespace Alpha
