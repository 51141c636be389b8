/*
 * Checks the state of one side of a battle and how a whole board is saved. The first tests cover
 * an army by itself: the limits on its power, a hero's HP, and which targets it offers to an
 * attacker. The next one fixes how random draws map to targets and empty slots. The rest write a
 * board into a session's named values and read it back, checking that cards return to their slots,
 * that a bad save changes nothing and that restored cards have distinct ids.
 */
#include "battle/rules/Army.hpp"

#include "battle/rules/Board.hpp"
#include "battle/rules/Combat.hpp"
#include "core/session/GameSession.hpp"
#include "tests/battle/rules/battle_fixture.hpp"

#include <gtest/gtest.h>

namespace Alpha {
namespace {

using namespace Testing;
using enum Ability;
using T = CardType;

TEST(BattleArmyTest, PowerStaysWithinNine) {
    Army army(true);
    army.SetPower(12);
    EXPECT_EQ(army.Power(), 9);
    army.SetPower(-2);
    EXPECT_EQ(army.Power(), 0);
}

TEST(BattleArmyTest, AHeroIsNotClamped) {
    Army army(false);
    army.Hero.SetHP(5);
    // 5 - 7 stays at -2, unlike power, which stops at 0.
    army.Hero.SetHP(army.Hero.HP() - 7);
    EXPECT_EQ(army.Hero.HP(), -2);
}

TEST(BattleArmyTest, TargetsMaskFollowsTauntAndStealth) {
    struct Row {
        const char* name;
        std::vector<std::pair<int, std::vector<Ability>>> party;
        bool protectedHero;
        // Entries 0 to 3 are the party slots and entry 4 is the hero. A visible taunter leaves
        // only taunters as targets and hides the hero too. A stealthed card is no target, and its
        // Taunt does not count, so the other cards and the hero stay open.
        std::array<bool, 5> mask;
    } rows[] = {
        {"empty party", {}, false, {false, false, false, false, true}},
        {"plain cards and the hero", {{0, {}}, {3, {}}}, false, {true, false, false, true, true}},
        {"a taunter in slot 2 hides the rest", {{0, {}}, {1, {}}, {2, {Taunt}}}, false, {false, false, true, false, false}},
        {"two taunters", {{0, {Taunt}}, {1, {}}, {3, {Taunt}}}, false, {true, false, false, true, false}},
        {"a stealthed taunter does not taunt", {{0, {}}, {1, {Taunt, Stealth}}}, false, {true, false, false, false, true}},
        {"only stealth leaves the hero", {{0, {Stealth}}, {2, {Stealth}}}, false, {false, false, false, false, true}},
        {"the tutorial protects the hero", {{0, {Stealth}}}, true, {false, false, false, false, false}},
        {"the tutorial leaves the cards", {{1, {}}}, true, {false, true, false, false, false}},
    };
    for (const Row& row : rows) {
        Army army(false);
        for (const auto& [slot, abilities] : row.party) {
            Card card(T::SuitMan, 1);
            for (const Ability ability : abilities) {
                card.Gain(ability);
            }
            // Slots a row does not mention stay empty and must come out false in the mask.
            army.InsertIntoParty(slot, std::move(card));
        }
        EXPECT_EQ(army.GetTargetsMask(row.protectedHero), row.mask) << row.name;
    }
}

TEST(BattleArmyTest, RandomHelpersDrawAmongTheirCandidates) {
    Board board = MakeBoard();
    Put(board, EnemySide, 1, T::SuitMan);
    const CardId fox = Put(board, EnemySide, 3, T::Fox);
    // One answer for each call below. The filter that refuses every card leaves the hero alone at
    // index 0. With no filter there are three candidates and the Fox is index 2, so the hero is
    // not last here as it is for HitR8. The empty slots are 0 and 2, so index 1 gives slot 2.
    ScriptedDraws draws({0, 2, 1});
    const BattleContext context{board, draws};
    EXPECT_EQ(Combat::GetRandomTarget(context, EnemySide, [](const Card&) { return false; }), UnitRef::Hero(EnemySide));
    EXPECT_EQ(Combat::GetRandomTarget(context, EnemySide, {}), (UnitRef{EnemySide, fox}));
    EXPECT_EQ(board.Side(EnemySide).Party.GetRandomEmptySlot(draws), 2);
    EXPECT_TRUE(draws.Exhausted());
    // Fills the last two gaps. The script is used up by now, so the full party has to answer -1
    // without drawing.
    for (int slot : {0, 2}) {
        Put(board, EnemySide, slot, T::Hammer);
    }
    EXPECT_EQ(board.Side(EnemySide).Party.GetRandomEmptySlot(draws), -1);
}

TEST(BattleArmyTest, SavedPartyAndHandRestoreTheirSlots) {
    Board board = MakeBoard(17, 23);
    Army& player = board.Side(PlayerSide);
    player.MaxPower = 6;
    player.SetPower(4);
    Put(board, PlayerSide, 1, T::Fox, {Taunt});
    board.Find(Put(board, PlayerSide, 3, T::Hammer))->SetMaxHP(8);
    AddHand(board, PlayerSide, T::Dog);
    AddHand(board, PlayerSide, T::Amie);
    AddHand(board, EnemySide, T::Tank);
    GameSession session;
    board.SaveState(session);

    // The length counts slots, not cards: 4 for a party of two, with a flag for each slot to say
    // whether a card follows.
    EXPECT_EQ(session.StateValues.Find("PPRTLength")->As<std::int32_t>(), 4);
    for (const auto& [slot, present] : {std::pair{0, false}, {1, true}, {2, false}, {3, true}}) {
        EXPECT_EQ(session.StateValues.Find("PPRT" + std::to_string(slot))->As<bool>(), present);
    }
    // The given Taunt sits at index 1, after the Fox's own ability.
    EXPECT_EQ(session.StateValues.Find("PPRTCard1Ability1")->As<std::int32_t>(), static_cast<int>(Taunt));
    EXPECT_EQ(session.StateValues.Find("PPRTCard3MaxHP")->As<std::int32_t>(), 8);
    EXPECT_EQ(session.StateValues.Find("EHeroHP")->As<std::int32_t>(), 23);

    Board restored = MakeBoard();
    ASSERT_TRUE(restored.LoadState(session));
    EXPECT_EQ(Describe(restored), Describe(board));
    // Power does not appear in the text compared above, so it is checked by itself.
    EXPECT_EQ(restored.Side(PlayerSide).MaxPower, 6);
    EXPECT_EQ(restored.Side(PlayerSide).Power(), 4);
    EXPECT_EQ(restored.Side(PlayerSide).Party.At(0), nullptr);
}

TEST(BattleArmyTest, AMalformedArmyLeavesTheBoardAsItWas) {
    Board board = MakeBoard();
    Put(board, PlayerSide, 0, T::Fox);
    GameSession session;
    board.SaveState(session);
    // A party has four slots, so 3 makes the enemy's half of the save invalid while the player's
    // half is still good. Loading must therefore not put the player's army in place before the
    // enemy's has been accepted.
    session.AddValue("EPRTLength", 3);
    Board target = MakeBoard(5, 5);
    Put(target, PlayerSide, 2, T::Hammer);
    const Board before = target;
    EXPECT_FALSE(target.LoadState(session));
    EXPECT_EQ(target, before);
}

TEST(BattleArmyTest, RestoredCardsHaveIdsOfTheirOwn) {
    Board board = MakeBoard();
    Put(board, PlayerSide, 0, T::Fox);
    AddHand(board, EnemySide, T::Dog);
    GameSession session;
    board.SaveState(session);
    Board restored = MakeBoard();
    ASSERT_TRUE(restored.LoadState(session));
    const CardId fox = restored.Side(PlayerSide).Party.At(0)->Id;
    const CardId dog = restored.Side(EnemySide).Hand.At(0)->Id;
    EXPECT_NE(fox, dog);
    // Numbering has to go on past the restored ids, or a card added after a load could be mistaken
    // for one already on the board.
    const CardId added = restored.AddToHand(PlayerSide, Card(T::Hammer, 1)).Id;
    EXPECT_NE(added, fox);
    EXPECT_NE(added, dog);
}

}  // namespace
}  // namespace Alpha
