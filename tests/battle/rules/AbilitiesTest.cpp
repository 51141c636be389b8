/*
 * Plays a single card on a small hand-built board and checks what its abilities leave behind: the
 * board, the record of the choices made, and the delay handed to the card's view. Rows of a table
 * build the boards, and one parameterised test sends each row's card through Abilities::OnCardPlay
 * with scripted draws, so chance is fixed. Unless the row opts out, the play is repeated from the
 * record alone on a copy of the starting board and must end the same. Separate tests cover the
 * delay table and records that no longer fit the board they are replayed on.
 */
#include "battle/rules/Abilities.hpp"

#include "battle/rules/Combat.hpp"
#include "tests/battle/rules/battle_fixture.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace Alpha {
namespace {

using namespace Testing;
using enum Ability;
using T = CardType;

struct PlayCase {
    // Also the suffix of the generated test's name, so it has to be unique and made of letters,
    // digits and underscores.
    const char* name;
    // Builds the board and puts the card to play into a slot of the player's party.
    std::function<CardId(Board&)> setup;
    // Answers to the random draws, in the order they are asked for. Each is an index among the
    // candidates of that moment, not a slot: with slots 1, 2 and 3 empty, a draw of 1 means slot
    // 2.
    std::deque<int> draws;
    // Board as text, the player's line and then the enemy's: hero HP, four party slots, and the
    // hand after the bar. A card reads HP/attack, so SuitMan 3/3(5) has 3 of 5 HP and an attack of
    // 3; the maximum appears where it differs from the HP. Braces appear once the abilities differ
    // from those of the card's type, so Fox 2/2{} has lost its shield. An exclamation mark means
    // the card may attack now, an asterisk that it is frozen.
    const char* expected;
    // The ability's name and its choices, empty when nothing was recorded. The meaning of a choice
    // depends on the ability: RandomKill:2 is a party slot, ControlHH2:2,0 are hand positions, and
    // HitR8 counts in its own list of targets.
    const char* record;
    // The callback's delay in seconds.
    float delay;
    // Every draw is recorded, so replaying the record draws nothing.
    bool replayable = true;
};

// GoogleTest finds this by argument-dependent lookup, so a failing row is shown by its name and
// not as raw bytes.
void PrintTo(const PlayCase& c, std::ostream* os) {
    *os << c.name;
}

const PlayCase PlayCases[] = {
    {"TauntAndHitAll2WaitForTheShot",
     [](Board& b) {
         // The Fox's shield soaks up the whole hit of 2 and is gone, while SuitMan drops from 5 to
         // 3. The delay is the longer of the two abilities' delays, 1.3 against 0.6 for Taunt, and
         // not their sum.
         Put(b, EnemySide, 0, T::Fox);
         Put(b, EnemySide, 1, T::SuitMan);
         return Put(b, PlayerSide, 0, T::Rad, {Taunt});
     },
     {}, "P20 [Rad 5/3{HitAll2,Taunt}] [] [] [] |\nE20 [Fox 2/2{}] [SuitMan 3/3(5)] [] [] |", "", 1.3f},
    {"NoTimedAbilityWaitsTheLeast", [](Board& b) { return Put(b, PlayerSide, 0, T::SuitMan); }, {},
     "P20 [SuitMan 5/3] [] [] [] |\nE20 [] [] [] [] |", "", 0.2f},
    {"HitAll1TakesAShieldOrAOneHPCard",
     [](Board& b) {
         Put(b, EnemySide, 0, T::Fox);
         Put(b, EnemySide, 1, T::Sniper);
         return Put(b, PlayerSide, 0, T::Machinegunman);
     },
     {}, "P20 [Machinegunman 6/2] [] [] [] |\nE20 [Fox 2/2{}] [] [] [] |", "", 1.3f},
    {"RandomKillKillsAShieldedCard",
     [](Board& b) {
         // The Tank is the sole candidate, so the draw is 0, but the record keeps its slot, 2. A
         // kill is not damage, so the shield does not save it.
         Put(b, EnemySide, 2, T::Tank);
         return Put(b, PlayerSide, 0, T::Sniper);
     },
     {0}, "P20 [Sniper 1/3] [] [] [] |\nE20 [] [] [] [] |", "RandomKill:2", 1.3f},
    {"DestroyAllSparesOnlyItself",
     [](Board& b) {
         Put(b, PlayerSide, 0, T::Fox);
         Put(b, EnemySide, 3, T::Tank);
         return Put(b, PlayerSide, 1, T::Hitman);
     },
     {}, "P20 [] [Hitman 4/4] [] [] |\nE20 [] [] [] [] |", "", 1.3f},
    {"AttackUpBuffCountsTheAttackAsRead",
     [](Board& b) {
         b.Find(Put(b, PlayerSide, 0, T::SuitMan))->SetATK(-1);
         return Put(b, PlayerSide, 1, T::SuitMan, {AttackUpBuff});
     },
     {}, "P20 [SuitMan 5/2] [SuitMan 5/4{AttackUpBuff}] [] [] |\nE20 [] [] [] [] |", "", 0.2f},
    {"SoldierSummonIntoAFullPartyRecordsNoSlot",
     [](Board& b) {
         // These three and the Sergeant fill the party. With no slot to choose from, -1 is
         // recorded and no draw is made, hence the empty script.
         for (int slot = 0; slot < 3; ++slot) {
             Put(b, PlayerSide, slot, T::SuitMan);
         }
         return Put(b, PlayerSide, 3, T::Sergeant);
     },
     {}, "P20 [SuitMan 5/3] [SuitMan 5/3] [SuitMan 5/3] [Sergeant 2/2] |\nE20 [] [] [] [] |", "SoldierSummon:-1",
     0.2f},
    {"SoldierSummonTakesADrawnEmptySlot", [](Board& b) { return Put(b, PlayerSide, 0, T::Sergeant); }, {1},
     "P20 [Sergeant 2/2] [] [SoldierToken 2/2] [] |\nE20 [] [] [] [] |", "SoldierSummon:2", 0.2f},
    {"BombSummonAtTheCardsLevel",
     [](Board& b) { return b.AddToParty(PlayerSide, 0, Card(T::MineMan, 3)).Id; }, {0},
     "P20 [MineMan 2/5] [BombToken 1/1] [] [] |\nE20 [] [] [] [] |", "BombSummon:1", 0.2f},
    {"ReleaseLikesFillsEmptySlotsLowestFirst",
     [](Board& b) {
         Put(b, PlayerSide, 2, T::SuitMan);
         return Put(b, PlayerSide, 0, T::Like);
     },
     {}, "P20 [Like 1/1!] [LikeToken 1/2] [SuitMan 5/3] [LikeToken 1/2] |\nE20 [] [] [] [] |", "", 0.2f},
    {"ReleaseBikersAroundAHastyRacer", [](Board& b) { return Put(b, PlayerSide, 0, T::Racers); }, {},
     "P20 [Racers 9/3!] [BikerToken 1/2] [BikerToken 1/2] [BikerToken 1/2] |\nE20 [] [] [] [] |", "", 0.2f},
    {"HitR8AtALoneHeroOf3StopsAtTheFinalShot",
     [](Board& b) {
         // Each shot takes 1 HP, so the third brings the hero to 0 and the other five are not
         // fired. The delay follows the number of shots: 1.4 + 3 * 0.4 = 2.6 here, and 4.6 for all
         // eight.
         b.Side(EnemySide).Hero.SetHP(3);
         return Put(b, PlayerSide, 0, T::Kragmor);
     },
     {0, 0, 0}, "P20 [Kragmor 4/2] [] [] [] |\nE0 [] [] [] [] |", "HitR8:0,0,0", 2.6f},
    {"HitR8AtAHeroOf20FiresEightShots", [](Board& b) { return Put(b, PlayerSide, 0, T::Kragmor); },
     {0, 0, 0, 0, 0, 0, 0, 0}, "P20 [Kragmor 4/2] [] [] [] |\nE12 [] [] [] [] |", "HitR8:0,0,0,0,0,0,0,0", 4.6f},
    {"HitR8CountsAShieldAsHurt",
     [](Board& b) {
         // The targets are the Fox at index 0 and the hero at 1. A Fox of 2 HP can be picked
         // twice; its shield absorbs one of those hits, yet both count, so it survives with 1 HP
         // and a third pick, the fourth draw, is discarded and drawn again. Nine draws therefore
         // give eight recorded shots, six of them at the hero: 20 to 14.
         Put(b, EnemySide, 1, T::Fox);
         return Put(b, PlayerSide, 0, T::Kragmor);
     },
     {0, 0, 1, 0, 1, 1, 1, 1, 1}, "P20 [Kragmor 4/2] [] [] [] |\nE14 [] [Fox 1/2(2){}] [] [] |",
     "HitR8:0,0,1,1,1,1,1,1", 4.6f},
    {"HitR8KillsAtTheFinalShotOnly",
     [](Board& b) {
         // The first shot uses up the Sniper's only HP, but the card keeps its place in the target
         // list until the last shot, so index 1 still means the hero. Two HP among the targets
         // make two shots, and a delay of 1.4 + 2 * 0.4 = 2.2.
         Put(b, EnemySide, 0, T::Sniper);
         b.Side(EnemySide).Hero.SetHP(1);
         return Put(b, PlayerSide, 0, T::Kragmor);
     },
     {0, 1}, "P20 [Kragmor 4/2] [] [] [] |\nE0 [] [] [] [] |", "HitR8:0,1", 2.2f},
    {"ControlHH2FromAHandOfOne",
     [](Board& b) {
         AddHand(b, EnemySide, T::Dog);
         return Put(b, PlayerSide, 0, T::SuitMan, {ControlHH2});
     },
     {0}, "P20 [SuitMan 5/3{ControlHH2}] [] [] [] | Dog 3/3\nE20 [] [] [] [] |", "ControlHH2:0", 0.6f},
    {"ControlHH2TakesTwo",
     [](Board& b) {
         // The picks come one after another from a shrinking hand: 2 takes the Hammer, then 0
         // takes the Dog from the Dog and Fox that remain. They enter the player's hand in that
         // order.
         AddHand(b, EnemySide, T::Dog);
         AddHand(b, EnemySide, T::Fox);
         AddHand(b, EnemySide, T::Hammer);
         return Put(b, PlayerSide, 0, T::SuitMan, {ControlHH2});
     },
     {2, 0}, "P20 [SuitMan 5/3{ControlHH2}] [] [] [] | Hammer 4/4, Dog 3/3\nE20 [] [] [] [] | Fox 2/2",
     "ControlHH2:2,0", 0.6f},
    {"PartySwapCarriesThePlayedCardAcross",
     [](Board& b) {
         // The parties change sides with each card keeping its slot, the played one included:
         // UncleSam ends in the enemy's slot 2.
         Put(b, PlayerSide, 0, T::SuitMan);
         Put(b, EnemySide, 0, T::Hammer);
         Put(b, EnemySide, 3, T::Farmer);
         return Put(b, PlayerSide, 2, T::UncleSam);
     },
     {}, "P20 [Hammer 4/4] [] [] [Farmer 5/1] |\nE20 [SuitMan 5/3] [] [UncleSam 3/3] [] |", "", 0.6f},
    {"ReturnToHandRAloneDoesNothing", [](Board& b) { return Put(b, PlayerSide, 0, T::Paparazzi); }, {},
     "P20 [Paparazzi 3/3] [] [] [] |\nE20 [] [] [] [] |", "", 0.2f},
    {"ReturnToHandRResetsTheCard",
     [](Board& b) {
         // Ability, HP and attack are all moved away from the type's values, so a plain SuitMan
         // 5/3 in the hand shows that each of them was reset.
         Card& hurt = *b.Find(Put(b, PlayerSide, 0, T::SuitMan, {Shield}));
         hurt.SetHP(2, true);
         hurt.SetATK(7);
         return Put(b, PlayerSide, 1, T::Paparazzi);
     },
     {0}, "P20 [] [Paparazzi 3/3] [] [] | SuitMan 5/3\nE20 [] [] [] [] |", "ReturnToHandR:0", 0.6f},
    {"HealthUp1RaisesTheOthers",
     [](Board& b) {
         // HP and maximum both rise by 1, so 3 of 5 becomes 4 of 6 and a hurt card stays hurt.
         b.Find(Put(b, PlayerSide, 0, T::SuitMan))->SetHP(3);
         return Put(b, PlayerSide, 1, T::Timberman);
     },
     {}, "P20 [SuitMan 4/3(6)] [Timberman 3/5] [] [] |\nE20 [] [] [] [] |", "", 0.2f},
    {"HealthUp2RaisesTheOthers",
     [](Board& b) {
         Put(b, PlayerSide, 0, T::SuitMan);
         return Put(b, PlayerSide, 1, T::SteelMaker);
     },
     {}, "P20 [SuitMan 7/3] [SteelMaker 1/2] [] [] |\nE20 [] [] [] [] |", "", 0.2f},
    {"HealthUpR5RaisesOneDrawnOther",
     [](Board& b) {
         // The Butcher is not a candidate for its own gift. That leaves SuitMan at index 0 and the
         // Hammer at 1, so a draw of 1 lifts the Hammer from 4 to 9 and is recorded as slot 2.
         Put(b, PlayerSide, 0, T::SuitMan);
         Put(b, PlayerSide, 2, T::Hammer);
         return Put(b, PlayerSide, 1, T::Butcher);
     },
     {1}, "P20 [SuitMan 5/3] [Butcher 5/5] [Hammer 9/4] [] |\nE20 [] [] [] [] |", "HealthUpR5:2", 0.2f},
    {"HealAllUpToTheMaximum",
     [](Board& b) {
         b.Find(Put(b, PlayerSide, 0, T::SuitMan))->SetHP(2);
         return Put(b, PlayerSide, 1, T::Pastor);
     },
     {}, "P20 [SuitMan 5/3] [Pastor 2/2] [] [] |\nE20 [] [] [] [] |", "", 0.2f},
    {"HealHero5HasNoCeiling", [](Board& b) { return Put(b, PlayerSide, 0, T::DragDealer); }, {},
     "P25 [DragDealer 5/3] [] [] [] |\nE20 [] [] [] [] |", "", 0.2f},
    {"TarvekHitsAndHeals", [](Board& b) { return Put(b, PlayerSide, 0, T::Tarvek); }, {},
     "P25 [Tarvek 1/2] [] [] [] |\nE15 [] [] [] [] |", "", 1.3f},
    {"HitHero10MayTakeAHeroBelowZero",
     [](Board& b) {
         b.Side(EnemySide).Hero.SetHP(4);
         return Put(b, PlayerSide, 0, T::SuitMan, {HitHero10});
     },
     {}, "P20 [SuitMan 5/3{HitHero10}] [] [] [] |\nE-6 [] [] [] [] |", "", 1.3f},
    {"HitAllH2ShootsTheHeroLast",
     [](Board& b) {
         Put(b, EnemySide, 0, T::SuitMan);
         return Put(b, PlayerSide, 0, T::SuitMan, {HitAllH2});
     },
     {}, "P20 [SuitMan 5/3{HitAllH2}] [] [] [] |\nE18 [SuitMan 3/3(5)] [] [] [] |", "", 1.3f},
    {"DoubleShot3HitsTwoDifferentCards",
     [](Board& b) {
         // Both draws are 0 because the Hammer leaves the candidates once shot, which moves the
         // Farmer to index 0. These choices do not enter the record, so a replay could not repeat
         // them and the row switches it off.
         Put(b, EnemySide, 0, T::Hammer);
         Put(b, EnemySide, 2, T::Farmer);
         return Put(b, PlayerSide, 0, T::SuitMan, {DoubleShot3});
     },
     {0, 0}, "P20 [SuitMan 5/3{DoubleShot3}] [] [] [] |\nE20 [Hammer 1/4(4)] [] [Farmer 2/1(5)] [] |", "", 1.3f, false},
    {"DeshieldingTakesEveryShield",
     [](Board& b) {
         Put(b, PlayerSide, 1, T::Fox);
         Put(b, EnemySide, 0, T::Tank);
         return Put(b, PlayerSide, 0, T::Bodybuilder, {Shield});
     },
     {}, "P20 [Bodybuilder 5/6] [Fox 2/2{}] [] [] |\nE20 [Tank 5/8{}] [] [] [] |", "", 0.6f},
    {"DestealthingShowsTaunt",
     [](Board& b) {
         Put(b, EnemySide, 0, T::Dog, {Taunt});
         return Put(b, PlayerSide, 0, T::Sommelier);
     },
     {}, "P20 [Sommelier 3/1] [] [] [] |\nE20 [Dog 3/3{Taunt}] [] [] [] |", "", 0.6f},
    {"FreezeTheOpposingParty",
     [](Board& b) {
         Put(b, EnemySide, 1, T::SuitMan);
         return Put(b, PlayerSide, 0, T::BinWagon);
     },
     {}, "P20 [BinWagon 6/2] [] [] [] |\nE20 [] [SuitMan 5/3*] [] [] |", "", 0.6f},
    {"AllEqualHealth1IgnoresShields",
     [](Board& b) {
         // The maximum falls to 1 along with the HP, as none is shown in brackets. The Tank has no
         // braces, so its shield is still there: HP is set, not hit.
         Put(b, PlayerSide, 1, T::SuitMan);
         Put(b, EnemySide, 0, T::Tank);
         return Put(b, PlayerSide, 0, T::Themis);
     },
     {}, "P20 [Themis 1/2] [SuitMan 1/3] [] [] |\nE20 [Tank 1/8] [] [] [] |", "", 0.2f},
    {"GiveTauntRPassesOverTaunters",
     [](Board& b) {
         Put(b, PlayerSide, 0, T::SuitMan);
         Put(b, PlayerSide, 1, T::Farmer);
         return Put(b, PlayerSide, 2, T::Lawyer);
     },
     {0}, "P20 [SuitMan 5/3{Taunt}] [Farmer 5/1] [Lawyer 1/3] [] |\nE20 [] [] [] [] |", "GiveTauntR:0", 0.6f},
    {"SwapParametersKeepsTheAuras",
     [](Board& b) {
         // The swap exchanges HP and attack but leaves the maximum alone: Police goes from 2/1 to
         // 1 HP of 2, and the Dissident ends with 3 HP over a maximum of 1.
         PlayInto(b, PlayerSide, 0, T::Police);
         Put(b, EnemySide, 0, T::Hammer);
         return Put(b, PlayerSide, 1, T::Dissident);
     },
     {}, "P20 [Police 1/2(2)] [Dissident 3/2(1)] [] [] |\nE20 [Hammer 4/4] [] [] [] |", "", 0.2f},
    {"AllEqualAttack1ReappliesAttackAurasOnly",
     [](Board& b) {
         // Levelling comes before the auras: SuitMan's attack is set to 1 and the bonus from
         // Police then lifts it to 2. On the enemy side the Hammer stays at 1.
         PlayInto(b, PlayerSide, 0, T::Police);
         PlayInto(b, PlayerSide, 2, T::SuitMan);
         PlayInto(b, EnemySide, 0, T::Propagandist);
         PlayInto(b, EnemySide, 1, T::Hammer);
         return Put(b, PlayerSide, 1, T::Hippie);
     },
     {}, "P20 [Police 2/1] [Hippie 2/1] [SuitMan 5/2] [] |\nE20 [Propagandist 8/1] [Hammer 4/1] [] [] |", "", 0.2f},
    {"WildWindSendsEveryCardHome",
     [](Board& b) {
         AddHand(b, EnemySide, T::Dog);
         b.Find(Put(b, EnemySide, 1, T::SuitMan))->SetHP(2);
         Put(b, EnemySide, 2, T::Fox);
         return Put(b, PlayerSide, 0, T::Antiterror);
     },
     {}, "P20 [Antiterror 4/5] [] [] [] |\nE20 [] [] [] [] | Dog 3/3, SuitMan 5/3, Fox 2/2", "", 0.6f},
    {"ControlPH1TakesIntoTheOwnHand",
     [](Board& b) {
         Put(b, EnemySide, 3, T::Hammer);
         return Put(b, PlayerSide, 0, T::Thief);
     },
     {0}, "P20 [Thief 9/3] [] [] [] | Hammer 4/4\nE20 [] [] [] [] |", "ControlPH1:3", 0.6f},
    {"ControlPP1MovesACardAndItsAura",
     [](Board& b) {
         // Draw 0 takes Police, the first of the two enemy cards, and draw 2 takes slot 3 out of
         // the empty 1, 2 and 3; the record holds both as slots. The aura goes along: the Banker's
         // attack is 3 here and 2 in the next row, and SuitMan is left with its plain 3.
         PlayInto(b, EnemySide, 1, T::Police);
         PlayInto(b, EnemySide, 2, T::SuitMan);
         return Put(b, PlayerSide, 0, T::Banker);
     },
     {0, 2}, "P20 [Banker 3/3] [] [] [Police 2/1] |\nE20 [] [] [SuitMan 5/3] [] |", "ControlPP1:1,3", 0.6f},
    {"ControlPP1WithNoRoomTakesNothing",
     [](Board& b) {
         // With no free slot the second draw is not made, -1 stands for the missing destination
         // and the Hammer stays put. The delay is 0.6 all the same.
         for (int slot = 1; slot < 4; ++slot) {
             Put(b, PlayerSide, slot, T::SuitMan);
         }
         Put(b, EnemySide, 0, T::Hammer);
         return Put(b, PlayerSide, 0, T::Banker);
     },
     {0}, "P20 [Banker 3/2] [SuitMan 5/3] [SuitMan 5/3] [SuitMan 5/3] |\nE20 [Hammer 4/4] [] [] [] |",
     "ControlPP1:0,-1", 0.6f},
    {"HasteMayAttackAtOnce", [](Board& b) { return Put(b, PlayerSide, 0, T::Velmaro); }, {},
     "P20 [Velmaro 3/4!] [] [] [] |\nE20 [] [] [] [] |", "", 0.2f},
    {"AnAuraHolderPlayedRaisesTheParty",
     [](Board& b) {
         Put(b, PlayerSide, 0, T::SuitMan);
         PlayInto(b, EnemySide, 0, T::Hammer);
         return Put(b, PlayerSide, 1, T::Judge);
     },
     {}, "P20 [SuitMan 5/5] [Judge 3/1] [] [] |\nE20 [Hammer 4/4] [] [] [] |", "", 0.2f},
    {"HasteAuraLetsTheOthersAttack",
     [](Board& b) {
         // SuitMan gains Haste and may attack at once, but the Hater, which grants it, may not.
         Put(b, PlayerSide, 0, T::SuitMan);
         return Put(b, PlayerSide, 1, T::Hater);
     },
     {}, "P20 [SuitMan 5/3{Haste}!] [Hater 3/3] [] [] |\nE20 [] [] [] [] |", "", 0.2f},
};

class BattlePlayTest : public testing::TestWithParam<PlayCase> {};

TEST_P(BattlePlayTest, GivesTheBoardTheRecordAndTheDelay) {
    const PlayCase& c = GetParam();
    InstantCardView view;
    Board board = MakeBoard();
    const CardId played = c.setup(board);
    // Copied after the setup and before the play, so the replay starts from the same position and
    // the id in `played` finds the same card there.
    const Board before = board;
    board.Find(played)->View.Set(&view);
    ScriptedDraws draws(c.draws);
    bool called = false;
    const AbilityRecord record =
        Abilities::OnCardPlay({board, draws}, played, EnemySide, nullptr, [&called] { called = true; });

    EXPECT_EQ(Describe(board), c.expected);
    EXPECT_EQ(Describe(record), c.record);
    // A leftover answer means the ability chose fewer times than the row expects.
    EXPECT_TRUE(draws.Exhausted());
    EXPECT_TRUE(called);
    // One play reports exactly one delay. This is an assertion because the next line reads the
    // first entry.
    ASSERT_EQ(view.Delays.size(), 1u);
    EXPECT_FLOAT_EQ(view.Delays[0], c.delay);
    if (c.replayable) {
        Board replay = before;
        // An empty script, so each choice has to come from the record.
        ScriptedDraws nothing;
        const AbilityRecord replayed = Abilities::OnCardPlay({replay, nothing}, played, EnemySide, &record, {});
        EXPECT_EQ(replay, board);
        // The replay returns a record equal to the one it was given, not an empty one.
        EXPECT_EQ(replayed, record);
    }
}

INSTANTIATE_TEST_SUITE_P(Battle, BattlePlayTest, testing::ValuesIn(PlayCases),
                         [](const testing::TestParamInfo<PlayCase>& info) { return std::string(info.param.name); });

TEST(BattleAbilityDelayTest, KeepsTheTableAsData) {
    EXPECT_FLOAT_EQ(Abilities::Delay(Taunt), 0.6f);
    EXPECT_FLOAT_EQ(Abilities::Delay(HitAll2), 1.3f);
    EXPECT_FLOAT_EQ(Abilities::Delay(PartySwap), 0.6f);
    // Haste adds no delay of its own; a play with nothing to wait for still takes 0.2, as the
    // table's rows show.
    EXPECT_FLOAT_EQ(Abilities::Delay(Haste), 0.0f);
    // A value outside the table gives zero.
    EXPECT_FLOAT_EQ(Abilities::Delay(static_cast<Ability>(99)), 0.0f);
}

TEST(BattleReplayTest, ARecordedSlotNowEmptyDoesNothing) {
    Board board = MakeBoard();
    const CardId sniper = Put(board, PlayerSide, 0, T::Sniper);
    AbilityRecord record;
    // The enemy party is empty, so slot 2 names nobody. The replay neither draws another victim
    // nor copies the stale choice into the record it returns.
    record.Set(RandomKill, {2});
    ScriptedDraws nothing;
    const AbilityRecord replayed = Abilities::OnCardPlay({board, nothing}, sniper, EnemySide, &record, {});
    EXPECT_TRUE(replayed.Empty());
    EXPECT_EQ(Describe(board), "P20 [Sniper 1/3] [] [] [] |\nE20 [] [] [] [] |");
}

TEST(BattleReplayTest, AReplayedSummonNeverReplacesACard) {
    Board board = MakeBoard();
    Put(board, PlayerSide, 2, T::Hammer);
    const CardId sergeant = Put(board, PlayerSide, 0, T::Sergeant);
    AbilityRecord record;
    // Slot 2 already holds the Hammer. The summon is dropped and does not move to slot 1 or 3,
    // though both are free.
    record.Set(SoldierSummon, {2});
    ScriptedDraws nothing;
    Abilities::OnCardPlay({board, nothing}, sergeant, EnemySide, &record, {});
    EXPECT_EQ(Describe(board), "P20 [Sergeant 2/2] [] [Hammer 4/4] [] |\nE20 [] [] [] [] |");
}

}  // namespace
}  // namespace Alpha
