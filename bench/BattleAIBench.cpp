// The AI's decision over a fixed corpus of positions, the main thread's share of one
// search (the snapshot) and whole AI-against-AI battles. A decision runs on the worker,
// so it must stay within a frame in the worst position and well below it typically.

#include "battle/rules/AISearch.hpp"
#include "battle/rules/BattleModel.hpp"
#include "battle/rules/Simulation.hpp"
#include "core/cards/CardsLibrary.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/Region.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <thread>

namespace Alpha {
namespace {

Card ReadyCard(CardType type, int level) {
    Card card(type, level);
    card.Untap();
    return card;
}

// Turn one: empty parties, the enemy's whole hand, three power.
Board Opening() {
    Board board;
    board.Side(PlayerSide).Hero.SetHP(40);
    board.Side(EnemySide).Hero.SetHP(40);
    for (const CardType type : {CardType::Dog, CardType::Fox, CardType::Farmer, CardType::Hammer}) {
        board.AddToHand(PlayerSide, Card(type, 2));
    }
    for (const CardType type : {CardType::Dog, CardType::Nurse, CardType::SuitMan, CardType::Police}) {
        board.AddToHand(EnemySide, Card(type, 1));
    }
    RandomGenerator random(3);
    for (Card& card : BattleModel::DrawEnemyHand(30, 1, 3, random)) {
        board.AddToHand(EnemySide, std::move(card));
    }
    return board;
}

// A few turns in: two or three cards a side, some of them ready, six power.
Board Midgame() {
    Board board;
    board.Side(PlayerSide).Hero.SetHP(28);
    board.Side(EnemySide).Hero.SetHP(33);
    board.AddToParty(PlayerSide, 0, Card(CardType::Farmer, 3));
    board.AddToParty(PlayerSide, 2, Card(CardType::Tank, 2));
    board.AddToParty(PlayerSide, 3, Card(CardType::Police, 2));
    board.AddToHand(PlayerSide, Card(CardType::Dog, 2));
    board.AddToParty(EnemySide, 1, ReadyCard(CardType::Helicopter, 3));
    board.AddToParty(EnemySide, 3, ReadyCard(CardType::Airplane, 3));
    RandomGenerator random(4);
    for (Card& card : BattleModel::DrawEnemyHand(25, 2, 4, random)) {
        board.AddToHand(EnemySide, std::move(card));
    }
    board.Side(EnemySide).SetPower(6);
    return board;
}

// Four ready attackers a side with DoubleTurn, nine power, and about forty cards of levels
// 4-5 in the enemy's hand, most of them with abilities that record their choices.
Board Worst() {
    Board board;
    board.Side(PlayerSide).Hero.SetHP(120);
    board.Side(EnemySide).Hero.SetHP(120);
    for (int slot = 0; slot < 4; ++slot) {
        board.AddToParty(PlayerSide, slot, ReadyCard(CardType::Gang, 4));
        board.AddToParty(EnemySide, slot, ReadyCard(CardType::Helicopter, 5));
    }
    const CardType recording[] = {CardType::Kragmor, CardType::Banker, CardType::Sniper, CardType::Butcher,
                                  CardType::Lawyer, CardType::Thief, CardType::Paparazzi, CardType::Sergeant};
    for (int i = 0; i < 40; ++i) {
        board.AddToHand(EnemySide, Card(recording[i % 8], 4 + i % 2));
    }
    board.Side(EnemySide).SetPower(9);
    return board;
}

Board Position(int index) {
    switch (index) {
    case 0:
        return Opening();
    case 1:
        return Midgame();
    default:
        return Worst();
    }
}

void BM_Decision(benchmark::State& state) {
    const Board board = Position(static_cast<int>(state.range(0)));
    CCG::Simulation::Stats stats;
    std::int64_t decisions = 0;
    for (auto _ : state) {
        RandomGenerator random(static_cast<std::uint64_t>(decisions));
        CCG::Simulation search(random);
        benchmark::DoNotOptimize(search.Execute(board.Side(PlayerSide), board.Side(EnemySide), false));
        stats.Nodes += search.GetStats().Nodes;
        stats.CardCopies += search.GetStats().CardCopies;
        ++decisions;
    }
    state.counters["nodes"] = static_cast<double>(stats.Nodes) / static_cast<double>(decisions);
    state.counters["card_copies"] = static_cast<double>(stats.CardCopies) / static_cast<double>(decisions);
}
BENCHMARK(BM_Decision)->Arg(0)->Arg(1)->Arg(2)->ArgName("Opening0_Midgame1_Worst2")->Unit(benchmark::kMicrosecond);

void BM_Snapshot(benchmark::State& state) {
    const Board board = Worst();
    RandomGenerator shared(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(AISearch::Snapshot(board, EnemySide, shared));
    }
}
BENCHMARK(BM_Snapshot)->Unit(benchmark::kMicrosecond);

void BM_AIvsAIBattle(benchmark::State& state) {
    Player::SetRealPlayer(std::make_unique<Player>());
    const GameSession campaign;
    const auto& regions = campaign.World().Regions;
    RandomGenerator shared(9);
    std::int64_t battles = 0;
    for (auto _ : state) {
        const Region& region = regions[static_cast<std::size_t>(shared.Next(static_cast<int>(regions.size())))];
        BattleModel model(shared);
        model.SetAutoBattle(true);
        model.Open(10 + shared.Next(50), BattleModel::DrawEnemyHand(10 + shared.Next(60), 1, 5, shared), region, false);
        int turns = 0;
        auto turn = model.State();
        while (!model.Ended()) {
            model.Update(1.0f / 60.0f);
            if (model.State() != turn) {
                turn = model.State();
                if (++turns == 100) {
                    model.ForceEnd();
                    model.IsBattleEnded();
                }
            } else if (model.AISearching()) {
                std::this_thread::yield();
            }
        }
        ++battles;
    }
    state.SetItemsProcessed(battles);
    Player::SetRealPlayer(nullptr);
}
BENCHMARK(BM_AIvsAIBattle)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Alpha

BENCHMARK_MAIN();
