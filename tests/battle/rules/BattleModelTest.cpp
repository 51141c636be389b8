/*
 * Drives a whole battle through BattleModel, frame by frame where time matters. The fixture gives
 * each test its own profile, session, random generator and event hub, because the code under test
 * reaches them as globals. The tests follow a battle from its opening through player input, turn
 * changes and the AI's delayed search to its end, and then through saving and loading. One of them
 * runs the search a second time from the same seed to check that the AI's real move matches the
 * planned one. Two more check what a won or lost battle does to the region and the profile.
 */
#include "battle/rules/BattleModel.hpp"

#include "battle/rules/BattleResult.hpp"
#include "battle/rules/Simulation.hpp"
#include "core/events/Events.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/Region.hpp"
#include "platform/io/Log.hpp"
#include "tests/battle/rules/battle_fixture.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace Alpha {
namespace {

using namespace Testing;
using T = CardType;
using State = BattleModel::BattleState;

class BattleModelTest : public testing::Test {
protected:
    void SetUp() override {
        Events::ResetInstance();
        Player::SetRealPlayer(std::make_unique<Player>());
        Help::SetRandom(std::make_unique<RandomGenerator>(5));
        GameSession::SetCurrent(std::make_unique<GameSession>());
    }
    void TearDown() override {
        GameSession::SetCurrent(nullptr);
        Player::SetRealPlayer(nullptr);
        Help::SetRandom(nullptr);
        Events::ResetInstance();
    }

    static GameSession& Session() { return *GameSession::Current(); }
    // A foreign region of the campaign with an army to fight.
    static Region& Foreign() {
        for (Region& region : Session().World().Regions) {
            if (region.State != Region::States::Owned && region.TotalPower > 0) {
                return region;
            }
        }
        // Throwing fails the test at this point; there is no region a reference could be bound to.
        throw std::logic_error("no foreign region");
    }

    // Steps frames until the AI has asked and acted once, or its routine has ended.
    static void RunAI(BattleModel& model, int frames = 100000) {
        // Running out of frames is not reported here, so callers check the state afterwards.
        for (int frame = 0; frame < frames && !model.Ended(); ++frame) {
            model.Update(1.0f / 60.0f);
            // The turn is back with the player and no routine is left. In an auto battle the AI
            // also plays this side, so the loop goes on there.
            if (!model.AIRunning() && model.State() == State::PlayerTurn && !model.AutoBattle()) {
                return;
            }
            // Lets other threads run between frames, as the loop polls for the search's result and
            // does not block on it.
            std::this_thread::yield();
        }
    }

    RandomGenerator shared{11};
};

std::vector<Card> Hand(std::initializer_list<T> types) {
    std::vector<Card> hand;
    for (const T type : types) {
        hand.emplace_back(type, 1);
    }
    return hand;
}

TEST_F(BattleModelTest, TheEnemyHandStaysWithinItsRegionsPower) {
    for (int budget : {0, 1, 7, 40, 120}) {
        RandomGenerator random(static_cast<std::uint64_t>(budget));
        const auto hand = BattleModel::DrawEnemyHand(budget, 2, 4, random);
        int cost = 0;
        for (const Card& card : hand) {
            cost += card.Data().Cost;
            EXPECT_FALSE(card.Data().IsToken || card.Data().IsPromo);
            EXPECT_GE(card.Level(), 2);
            EXPECT_LE(card.Level(), 4);
        }
        EXPECT_LE(cost, budget);
        // Together with the check above, this leaves less than 2 unspent: a budget of 7 has to
        // give a hand costing 6 or 7, and budgets of 0 and 1 give an empty hand.
        EXPECT_GT(cost, budget - 2) << "a card of cost 2 would still fit";
    }
}

TEST_F(BattleModelTest, OpeningTakesTheHeroesFromTheWorld) {
    BattleModel model(shared);
    Region& enemy = Foreign();
    const Region& home = Session().World().Home();
    model.Open(home.TotalReputation(), Hand({T::Dog, T::Fox}), enemy, false);
    EXPECT_EQ(model.Position().Side(PlayerSide).Hero.HP(), home.TotalReputation());
    EXPECT_EQ(model.Position().Side(EnemySide).Hero.HP(), enemy.TotalPower);
    EXPECT_EQ(model.State(), State::PlayerTurn);
    // The player opens with 3 power; the enemy's first turn, checked in the next test, has 4.
    EXPECT_EQ(model.Position().Side(PlayerSide).Power(), 3);
    EXPECT_FALSE(model.Ended());
}

TEST_F(BattleModelTest, ATurnChangeRestartsTheAIDelay) {
    BattleModel model(shared);
    Region& enemy = Foreign();
    model.Open(30, Hand({T::Dog, T::Fox, T::Hammer}), enemy, false);
    model.EndTurn(PlayerSide);
    ASSERT_EQ(model.State(), State::EnemyTurn);
    EXPECT_EQ(model.Position().Side(EnemySide).Power(), 4);
    const Board before = model.Position();
    model.Update(0.5f);
    // 0.95 seconds in total: the routine is running but still waiting, and the board has not been
    // touched.
    model.Update(0.45f);
    EXPECT_TRUE(model.AIRunning());
    EXPECT_FALSE(model.AISearching());
    EXPECT_EQ(model.Position(), before);
    // 1.05 seconds in total, which is past the delay, so the search starts.
    model.Update(0.1f);
    EXPECT_TRUE(model.AISearching());
    RunAI(model);
    ASSERT_EQ(model.State(), State::PlayerTurn);
    model.EndTurn(PlayerSide);
    // Time left over from the first enemy turn must not count. Half a second into the second one
    // is too early again.
    model.Update(0.5f);
    EXPECT_FALSE(model.AISearching());
}

TEST_F(BattleModelTest, TheBattleEndsOnAnEnemyWithoutCards) {
    Region& enemy = Foreign();
    // Too little for any card, as the cheapest costs 2, so the enemy's hand is empty and the
    // battle is won as soon as it opens.
    enemy.TotalPower = 1;
    BattleModel model(shared);
    std::vector<bool> results;
    // Set before Open, because the battle already ends inside that call.
    model.OnEnded = [&results](bool won) { results.push_back(won); };
    model.Open(30, Hand({T::Dog}), enemy, false);
    EXPECT_TRUE(model.Ended());
    EXPECT_TRUE(model.Won());
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(model.IsBattleEnded());
    // Asking again whether the battle has ended must not announce the end a second time.
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(BattleModelTest, AForcedEndIsALoss) {
    BattleModel model(shared);
    model.Open(30, Hand({T::Dog}), Foreign(), false);
    model.ForceEnd();
    EXPECT_TRUE(model.IsBattleEnded());
    EXPECT_FALSE(model.Won());
}

TEST_F(BattleModelTest, ASearchRunningWhenTheBattleEndsIsDropped) {
    BattleModel model(shared);
    model.Open(30, Hand({T::Dog, T::Fox}), Foreign(), false);
    model.EndTurn(PlayerSide);
    // Long enough to pass the delay and leave a search under way.
    model.Update(1.5f);
    ASSERT_TRUE(model.AISearching());
    const Board before = model.Position();
    model.ForceEnd();
    EXPECT_TRUE(model.IsBattleEnded());
    EXPECT_FALSE(model.AIRunning());
    // Further frames give a late result the chance to arrive; it must not be played on a finished
    // battle.
    for (int frame = 0; frame < 10; ++frame) {
        model.Update(1.0f / 60.0f);
    }
    EXPECT_EQ(model.Position(), before);
    EXPECT_FALSE(model.Won());
}

TEST_F(BattleModelTest, PlayerInputFollowsTauntAndStealth) {
    BattleModel model(shared);
    model.Open(30, Hand({T::Dog, T::Fox}), Foreign(), false);
    Board& board = model.Position();
    // The Farmer taunts and the Dog is stealthed, each by its own type, and the Hammer is plain.
    // That gives one target for each answer: the Farmer allowed, the Hammer and the hero hidden
    // behind the taunt, the Dog refused for its stealth.
    const CardId farmer = Put(board, EnemySide, 0, T::Farmer);
    const CardId dog = Put(board, EnemySide, 1, T::Dog);
    const CardId hammer = Put(board, EnemySide, 2, T::Hammer);
    // A card put straight onto the board cannot attack yet, so it is readied by hand.
    board.Find(Put(board, PlayerSide, 0, T::SuitMan))->Untap();
    EXPECT_EQ(model.CheckAttack(UnitRef::Hero(EnemySide)), BattleModel::AttackCheck::TauntHint);
    EXPECT_EQ(model.CheckAttack({EnemySide, hammer}), BattleModel::AttackCheck::TauntHint);
    EXPECT_EQ(model.CheckAttack({EnemySide, dog}), BattleModel::AttackCheck::StealthHint);
    EXPECT_EQ(model.PlayerHit(0, {EnemySide, farmer}), BattleModel::AttackCheck::Allowed);
    // 5 HP less SuitMan's attack of 3. That was its attack for this turn, so the same hit is
    // refused next.
    EXPECT_EQ(board.Find(farmer)->HP(), 2);
    EXPECT_EQ(model.PlayerHit(0, {EnemySide, farmer}), BattleModel::AttackCheck::NotAllowed);
    // SuitMan already stands in slot 0, so this play is refused and costs nothing. The next one
    // spends 2 of the 3 power.
    EXPECT_FALSE(model.PlayerPlay(0, 0));
    EXPECT_TRUE(model.PlayerPlay(1, 3));
    EXPECT_EQ(model.Position().Side(PlayerSide).Power(), 1);
}

TEST_F(BattleModelTest, AnInvalidAIPlayKeepsTheCardAndThePowerAndEndsTheTurn) {
    BattleModel model(shared);
    model.Open(30, Hand({T::Dog, T::Fox}), Foreign(), false);
    Board& board = model.Position();
    Put(board, PlayerSide, 2, T::Hammer);
    // Below the first slot, taken by the Hammer, and past the last slot.
    for (const int slot : {-1, 2, 4}) {
        ASSERT_EQ(model.State(), State::PlayerTurn);
        // Copied anew on each pass, since the turns in between may change hand and power.
        const Board before = board;
        platform::LogCapture log;
        model.DoAIPlayCard(PlayerSide, 0, slot, {});
        EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "AI trying to playing card to the wrong slot!"));
        EXPECT_EQ(model.State(), State::EnemyTurn) << slot;
        EXPECT_EQ(board.Side(PlayerSide).Hand, before.Side(PlayerSide).Hand);
        EXPECT_EQ(board.Side(PlayerSide).Power(), before.Side(PlayerSide).Power());
        // Hands the turn back to the player, which the assertion at the top of the loop relies on.
        model.EndTurn(EnemySide);
    }
}

TEST_F(BattleModelTest, TheAIsPlayReplaysTheChoicesItsSearchMade) {
    BattleModel model(shared);
    model.Open(40, Hand({T::Dog}), Foreign(), false);
    model.EndTurn(PlayerSide);
    Board& board = model.Position();
    // Three different slots of targets give the random abilities below something to choose from.
    for (int slot = 0; slot < 3; ++slot) {
        Put(board, PlayerSide, slot, slot == 1 ? T::Hammer : T::SuitMan);
    }
    while (board.Side(EnemySide).Hand.Count() > 0) {
        board.Side(EnemySide).Hand.Take(0);
    }
    // Both cards make random choices when played, and 9 power leaves room to play them. The hand
    // was emptied first so that no other card can be the AI's pick.
    board.AddToHand(EnemySide, Card(T::Kragmor, 4));
    board.AddToHand(EnemySide, Card(T::Banker, 4));
    board.Side(EnemySide).SetPower(9);

    RandomGenerator seeds(21);
    const AISearch::Input input = AISearch::Snapshot(board, EnemySide, seeds);
    const CCG::Node::Action action = AISearch::Run(input);
    ASSERT_EQ(action.Move, CCG::Node::Action::Type::Play);
    // Without recorded choices the comparison below would not show that they are replayed.
    ASSERT_FALSE(action.AbilitiesData.Empty());
    // The same seed and the same two armies make this second search repeat the first, which gives
    // access to the tree that Run does not return.
    RandomGenerator replay(input.Seed);
    const auto root = CCG::Simulation(replay).Search(input.Waiting, input.Mover, false);
    const CCG::Node* planned = nullptr;
    for (const auto& child : root->Children) {
        // The first child with an equal action is kept, choices included.
        if (child->RecAction == action && planned == nullptr) {
            planned = child.get();
        }
    }
    ASSERT_NE(planned, nullptr);

    model.Apply(EnemySide, action);
    for (int side = PlayerSide; side <= EnemySide; ++side) {
        // The search names its sides by whose move it is, not by player and enemy. The enemy moves
        // here, so the player is the waiting side.
        const int node = side == PlayerSide ? CCG::Node::WaitingSide : CCG::Node::MoverSide;
        EXPECT_EQ(board.Side(side).Hero.HP(), planned->Position.Side(node).Hero.HP());
        for (int slot = 0; slot < 4; ++slot) {
            const Card* real = board.Side(side).Party.At(slot);
            const Card* simulated = planned->Position.Side(node).Party.At(slot);
            // Both slots must be empty or both filled; stopping here keeps the lines below from
            // reading a missing simulated card.
            ASSERT_EQ(real == nullptr, simulated == nullptr) << side << " " << slot;
            if (real != nullptr) {
                EXPECT_EQ(Describe(*real), Describe(*simulated)) << side << " " << slot;
            }
        }
    }
}

TEST_F(BattleModelTest, AWonDefenceOfARegionNoLongerOwnedIsAConquest) {
    Region& region = Foreign();
    Player& profile = Player::RealPlayer();
    // Read beforehand, because Win returns this flag and also clears it.
    const bool tutorial = profile.WonWarTutorialEnabled();
    EXPECT_EQ(BattleResult::Win(Session(), profile, {region, true, false}), tutorial);
    EXPECT_FALSE(profile.WonWarTutorialEnabled());
    EXPECT_EQ(region.State, Region::States::Owned);
    EXPECT_EQ(Session().RegionInvadingCount, 1);
    EXPECT_EQ(Session().MapRegionInvaded, region.ViewId());
    EXPECT_EQ(profile.CardBattlesWon(), 1);
    EXPECT_EQ(profile.CardBattles(), 1);
    EXPECT_EQ(Session().MaxCapturedRegions, Session().World().GetOwnedRegionsCount());

    const int reputation = region.TotalReputation();
    // The region is owned by now, so the same call is a plain defence: the count of invaded
    // regions stays at 1 and reputation does not fall.
    BattleResult::Win(Session(), profile, {region, true, false});
    EXPECT_EQ(Session().RegionInvadingCount, 1);
    EXPECT_GE(region.TotalReputation(), reputation);
}

TEST_F(BattleModelTest, ALostAttackStillLosesTheForeignRegion) {
    Region& region = Foreign();
    region.MayorLeft = 3;
    BattleResult::Loose(Session(), Player::RealPlayer(), {region, false, false});
    EXPECT_EQ(region.MayorLeft, 0);
    // A failed attack takes nothing from the player, so no region is marked lost. The home region
    // below, lost in defence, is.
    EXPECT_EQ(Session().MapRegionLost, -1);
    EXPECT_EQ(Player::RealPlayer().CardBattles(), 1);

    Region& home = Session().World().Home();
    BattleResult::Loose(Session(), Player::RealPlayer(), {home, true, false});
    EXPECT_EQ(Session().MapRegionLost, home.ViewId());
}

TEST_F(BattleModelTest, ASavedBattleRestoresIntoTheEnemysTurnWithTheLongerDelay) {
    BattleModel model(shared);
    model.Open(30, Hand({T::Dog, T::Fox, T::Nurse}), Foreign(), false);
    // Plays the Nurse, third in the hand, into slot 1. It acts at the end of a turn, which the
    // check on OnEndOfTurn needs.
    ASSERT_TRUE(model.PlayerPlay(2, 1));
    model.EndTurn(PlayerSide);
    GameSession session;
    model.SaveState(session);

    BattleModel restored(shared);
    ASSERT_TRUE(restored.LoadState(session));
    EXPECT_EQ(restored.State(), State::EnemyTurn);
    EXPECT_EQ(Describe(restored.Position()), Describe(model.QuietSnapshot()));
    // The text comparison does not show handlers, so this checks that loading hooks the Nurse's
    // end-of-turn effect up again.
    EXPECT_FALSE(restored.Position().Side(PlayerSide).Party.At(1)->OnEndOfTurn.Empty());
    // A freshly begun enemy turn would be searching after 1.05 seconds. After a load 1.2 is still
    // too early and 1.6 is enough.
    restored.Update(1.2f);
    EXPECT_FALSE(restored.AISearching());
    restored.Update(0.4f);
    EXPECT_TRUE(restored.AISearching());
    // A session without a saved battle is refused.
    EXPECT_FALSE(BattleModel(shared).LoadState(GameSession()));
}

}  // namespace
}  // namespace Alpha
