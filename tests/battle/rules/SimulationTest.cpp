/*
 * Checks how the AI chooses an action, on small boards where the right answer can be worked out by
 * hand. Search exposes the tree: the root is the current position, its children are the positions
 * after one action, and the grandchildren those after two. Execute gives just the chosen action,
 * as source, target and kind of move. The AI plays the enemy side, so a dead player hero is worth
 * WeightMax. The last test runs the same search directly and through AISearch's polling, and
 * expects one answer.
 */
#include "battle/rules/Simulation.hpp"

#include "battle/rules/AISearch.hpp"
#include "tests/battle/rules/battle_fixture.hpp"

#include <gtest/gtest.h>

namespace Alpha {
namespace {

using namespace Testing;
using enum Ability;
using T = CardType;
using Action = CCG::Node::Action;
using Type = Action::Type;

// A board whose enemy side is the mover: cards put there are ready to attack.
CardId Ready(Board& board, int slot, CardType type, std::initializer_list<Ability> extra = {}) {
    const CardId id = Put(board, EnemySide, slot, type, extra);
    board.Find(id)->Untap();
    return id;
}

// Returns the whole tree, so tests can look at actions that were considered but not chosen. The
// tree has to stand by itself, because the Simulation and its generator are gone when this
// returns. Execute uses the same default seed, so both look at the same search.
std::unique_ptr<CCG::Node> Search(const Board& board, std::uint64_t seed = 1) {
    RandomGenerator random(seed);
    return CCG::Simulation(random).Search(board.Side(PlayerSide), board.Side(EnemySide), board.HeroProtected);
}

Action Execute(const Board& board, std::uint64_t seed = 1) {
    RandomGenerator random(seed);
    return CCG::Simulation(random).Execute(board.Side(PlayerSide), board.Side(EnemySide), board.HeroProtected);
}

TEST(BattleSimulationTest, ALethalPositionHitsOnlyTheHeroAndTakesTheFirstKill) {
    // Two hits of 3 bring the hero from 6 to 0, so either SuitMan can begin the kill and both
    // children carry the top inner weight. The hits on the Hammer are not tried at all, and of
    // equal children the first, slot 0, is taken.
    Board board = MakeBoard(6, 20);
    Put(board, PlayerSide, 0, T::Hammer);
    Ready(board, 0, T::SuitMan);
    Ready(board, 2, T::SuitMan);
    const auto root = Search(board);
    ASSERT_EQ(root->Children.size(), 2u);
    for (const auto& child : root->Children) {
        EXPECT_EQ(child->RecAction.Move, Type::Hit);
        EXPECT_EQ(child->RecAction.Target, -1);
        EXPECT_EQ(child->InnerWeight(), WeightMax);
    }
    EXPECT_EQ(Execute(board), (Action{Type::Hit, 0, -1, {}}));
}

TEST(BattleSimulationTest, AVisibleTaunterKeepsEveryHitOffTheHero) {
    // With 2 HP the hero would be an easy kill, so the Farmer in slot 1 is what keeps the hits
    // away. Target -1 stands for the hero, other values for a party slot.
    Board board = MakeBoard(2, 20);
    Put(board, PlayerSide, 1, T::Farmer);
    Put(board, PlayerSide, 2, T::Hammer);
    Ready(board, 0, T::SuitMan);
    Ready(board, 1, T::Hammer);
    const auto root = Search(board);
    ASSERT_FALSE(root->Children.empty());
    for (const auto& child : root->Children) {
        EXPECT_EQ(child->RecAction.Target, 1);
        for (const auto& grandchild : child->Children) {
            EXPECT_NE(grandchild->RecAction.Target, -1);
        }
    }
}

TEST(BattleSimulationTest, EveryActionLosingMoreThanFourEndsTheTurn) {
    Board board = MakeBoard();
    Put(board, PlayerSide, 0, T::Hammer, {Taunt});
    AddHand(board, PlayerSide, T::Dog);
    Ready(board, 0, T::Helicopter);
    AddHand(board, EnemySide, T::Dog);
    // Without power the Dog cannot be played, which leaves the hit on the taunting Hammer as the
    // single child.
    board.Side(EnemySide).SetPower(0);
    const auto root = Search(board);
    ASSERT_EQ(root->Children.size(), 1u);
    // The child's loss does not reach the root, whose inner weight stays that of standing still.
    // At -8 the hit loses more than four, so Execute returns the empty action.
    EXPECT_EQ(root->InnerWeight() - root->GetWeight(), 0);
    EXPECT_EQ(root->Children[0]->InnerWeight() - root->GetWeight(), -8);
    EXPECT_EQ(Execute(board), Action{});
}

TEST(BattleSimulationTest, UnaffordableAndSlotlessPlaysAreNeverTried) {
    Board board = MakeBoard();
    AddHand(board, PlayerSide, T::Dog);
    AddHand(board, EnemySide, T::Hammer);
    AddHand(board, EnemySide, T::Dog);
    // Three power pays for the Dog but not for the Hammer, so the play names hand index 1. Four
    // slots are free, yet there is one child: a play is tried in one slot, not in each.
    board.Side(EnemySide).SetPower(3);
    const auto root = Search(board);
    ASSERT_EQ(root->Children.size(), 1u);
    EXPECT_EQ(root->Children[0]->RecAction, (Action{Type::Play, 1, 0, {}}));

    Board full = MakeBoard();
    AddHand(full, PlayerSide, T::Dog);
    // These cards are not untapped, so they cannot attack, and they fill the party, so the Dog has
    // nowhere to go. No action is left.
    for (int slot = 0; slot < 4; ++slot) {
        Put(full, EnemySide, slot, T::SuitMan);
    }
    AddHand(full, EnemySide, T::Dog);
    EXPECT_TRUE(Search(full)->Children.empty());
}

TEST(BattleSimulationTest, AnExactKillAndAnOverkillRankEqualAboveTheRest) {
    Board board = MakeBoard(3, 20);
    Put(board, PlayerSide, 0, T::Hammer);
    Ready(board, 0, T::Farmer);
    Ready(board, 1, T::SuitMan);
    Ready(board, 2, T::Hammer);
    const auto root = Search(board);
    ASSERT_EQ(root->Children.size(), 3u);
    // The first hit does not kill by itself, so its own weight stays below the top. The other two
    // do, 3 - 3 = 0 and 3 - 4 = -1, and the overkill earns nothing extra.
    EXPECT_LT(root->Children[0]->GetWeight(), WeightMax);
    EXPECT_EQ(root->Children[1]->GetWeight(), WeightMax);
    EXPECT_EQ(root->Children[2]->GetWeight(), WeightMax);
    EXPECT_EQ(root->Children[1]->Player().Hero.HP(), 0);
    EXPECT_EQ(root->Children[2]->Player().Hero.HP(), -1);
    // Slot 0 still wins: its hit leaves a kill for the second action, which gives it the same
    // inner weight as the direct kills, and the first of equals is taken.
    EXPECT_EQ(Execute(board), (Action{Type::Hit, 0, -1, {}}));
}

TEST(BattleSimulationTest, DangerCountsOnlyTheWaitingCardsThatMayAttack) {
    // The AI's hero has 3 HP, within reach of the untapped SuitMan, while the Hammer is still sick
    // and does not count. Under that danger the search tries hits on cards and neither the hero
    // nor the Dog.
    Board board = MakeBoard(20, 3);
    Put(board, PlayerSide, 0, T::Hammer);
    board.Find(Put(board, PlayerSide, 1, T::SuitMan))->Untap();
    Ready(board, 0, T::SuitMan);
    AddHand(board, EnemySide, T::Dog);
    const auto danger = Search(board);
    for (const auto& child : danger->Children) {
        EXPECT_EQ(child->RecAction.Move, Type::Hit);
        EXPECT_NE(child->RecAction.Target, -1);
    }
    // In the AI's turn the battle has disabled the waiting party: no danger.
    board.Side(PlayerSide).Party.Disable();
    const auto calm = Search(board);
    // Without danger the other actions come back. The positions checked here rest on the order of
    // the children, with the hit on the hero just before the play at the end.
    EXPECT_EQ(calm->Children.back()->RecAction.Move, Type::Play);
    EXPECT_EQ(calm->Children[calm->Children.size() - 2]->RecAction.Target, -1);
}

TEST(BattleSimulationTest, ArmyWeightFollowsTheExample) {
    Army army(false);
    army.Hero.SetHP(13);
    army.AddToHand(Card(T::Dog, 1));
    army.AddToHand(Card(T::Fox, 1));
    Card card(T::Rapper, 2);
    card.SetHP(3, true);
    card.SetATK(2);
    card.Untap();
    // The reference points into the army's party, so the ability gained below changes the army
    // being weighed.
    Card& placed = army.InsertIntoParty(1, std::move(card));
    EXPECT_EQ(ArmyWeight(army), 25);
    placed.Gain(AttackUpAura);
    // The aura costs 6 here, 25 - 19, so another ability does not always make an army weigh more.
    EXPECT_EQ(ArmyWeight(army), 19);
    army.Hero.SetHP(0);
    // A dead hero outweighs everything else: the cards in hand and party no longer count.
    EXPECT_EQ(ArmyWeight(army), WeightMin);
}

// Asks whether the first weight less the second is at least the third argument. Subtracting from
// the extreme weights directly could overflow and turn the answer round. The bound is inclusive: 1
// - 5 = -4 passes, 0 - 5 = -5 does not.
TEST(BattleSimulationTest, WeightsCompareWithoutWrapping) {
    EXPECT_TRUE(DifferenceAtLeast(WeightMax, 5, -4));
    EXPECT_FALSE(DifferenceAtLeast(WeightMin, 5, -4));
    EXPECT_FALSE(DifferenceAtLeast(5, WeightMax, -4));
    EXPECT_TRUE(DifferenceAtLeast(5, WeightMin, -4));
    EXPECT_TRUE(DifferenceAtLeast(WeightMax, WeightMax, -4));
    EXPECT_TRUE(DifferenceAtLeast(1, 5, -4));
    EXPECT_FALSE(DifferenceAtLeast(0, 5, -4));
}

TEST(BattleSimulationTest, ADoubleTurnCardAttacksAgainAmongTheGrandchildren) {
    for (const bool doubleTurn : {true, false}) {
        Board board = MakeBoard(30, 20);
        AddHand(board, PlayerSide, T::Dog);
        // The opposing party is empty, so the hero is the one target. The Helicopter hits twice,
        // 30 - 4 - 4 = 22, and gets a grandchild; the Hammer has spent its attack after the first
        // action.
        Ready(board, 0, doubleTurn ? T::Helicopter : T::Hammer);
        const auto root = Search(board);
        ASSERT_EQ(root->Children.size(), 1u);
        const auto& grandchildren = root->Children[0]->Children;
        EXPECT_EQ(grandchildren.size(), doubleTurn ? 1u : 0u);
        EXPECT_TRUE(grandchildren.empty() || grandchildren[0]->Player().Hero.HP() == 22);
    }
}

TEST(BattleSimulationTest, CopiesHaveNoHandlersAndTheSearchChangesNothing) {
    Board board = MakeBoard();
    PlayInto(board, EnemySide, 0, T::Police);
    board.Find(board.Side(EnemySide).Party.At(0)->Id)->Untap();
    AddHand(board, EnemySide, T::Sergeant);
    PlayInto(board, PlayerSide, 0, T::Nurse);
    const Board before = board;
    const auto root = Search(board);
    // The search has to work on copies, because the board passed in is the live position.
    EXPECT_EQ(board, before);
    EXPECT_TRUE(root->Enemy().Party.At(0)->OnDeath.Empty());
    EXPECT_EQ(root->ToString(), "Party: [Police (2/1); null; null; null]\nHand: [Sergeant]");
}

TEST(BattleSimulationTest, OneSeedAndOnePositionGiveOneAction) {
    Board board = MakeBoard(25, 25);
    Put(board, PlayerSide, 0, T::SuitMan);
    Put(board, PlayerSide, 2, T::Fox);
    AddHand(board, PlayerSide, T::Dog);
    Ready(board, 1, T::Helicopter);
    // Four level 4 cards and full power give the search many plays to choose from, so an equal
    // answer is unlikely to be chance.
    for (const T type : {T::Kragmor, T::Sniper, T::Banker, T::Butcher}) {
        board.AddToHand(EnemySide, Card(type, 4));
    }
    board.Side(EnemySide).SetPower(9);
    // Each run gets a fresh generator of the same seed, since one that had already been drawn from
    // could lead to another choice.
    RandomGenerator first(77);
    RandomGenerator second(77);
    const AISearch::Input input = AISearch::Snapshot(board, EnemySide, first);
    const Action direct = AISearch::Run(input);
    EXPECT_EQ(AISearch::Run(AISearch::Snapshot(board, EnemySide, second)), direct);
    RandomGenerator third(77);
    AISearch search;
    search.Start(board, EnemySide, third);
    std::optional<Action> threaded;
    // Poll gives an empty result until the search is done, so the loop yields to let it run and
    // keeps the action from the poll that succeeds.
    while (!(threaded = search.Poll())) {
        std::this_thread::yield();
    }
    EXPECT_EQ(*threaded, direct);
}

}  // namespace
}  // namespace Alpha
