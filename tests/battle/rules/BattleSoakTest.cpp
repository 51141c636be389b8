// AI against AI over the campaign's regions: every battle ends within a bound, every
// action leaves a sound board, and one seed gives one result.

#include "battle/rules/BattleModel.hpp"

#include "core/events/Events.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/Region.hpp"
#include "tests/battle/rules/battle_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

namespace Alpha {
namespace {

constexpr int Battles = 2000;
// The AI only hits a hero when it sees the kill within its two actions (every other hero hit
// loses weight), so two AIs with saturated parties can pass their turns for ever. After this
// many turns the harness leaves the battle as a player would (the menu's exit, a loss).
constexpr int MaxTurns = 40;
constexpr int MaxActions = 3000;

struct Fnv {
    std::uint64_t value = 1469598103934665603ull;
    void Add(std::int64_t v) {
        for (int i = 0; i < 8; ++i) {
            value = (value ^ static_cast<std::uint64_t>((v >> (8 * i)) & 0xff)) * 1099511628211ull;
        }
    }
};

struct Seen {
    std::array<int, 2> heroHP{};
    std::set<CardId> hand[2];
};

// The board after an action: powers within 0..9, four slots, living party cards, no card
// in two places, and a hero's HP rising only by the heals of cards just played.
void ExpectSound(const Board& board, Seen& seen, const std::string& where) {
    std::set<CardId> ids;
    std::size_t cards = 0;
    for (int side = PlayerSide; side <= EnemySide; ++side) {
        const Army& army = board.Side(side);
        ASSERT_GE(army.Power(), 0) << where;
        ASSERT_LE(army.Power(), 9) << where;
        ASSERT_EQ(army.Party.Count(), 4) << where;
        int heals = 0;
        for (int slot = 0; slot < 4; ++slot) {
            if (const Card* card = army.Party.At(slot)) {
                ASSERT_GE(card->HP(), 1) << where;
                ids.insert(card->Id);
                ++cards;
                if (seen.hand[side].count(card->Id) != 0) {
                    heals += card->CountOf(Ability::HealHero5);
                }
            }
        }
        const int rise = army.Hero.HP() - seen.heroHP[static_cast<std::size_t>(side)];
        ASSERT_LE(rise, 5 * heals) << where;
        seen.heroHP[static_cast<std::size_t>(side)] = army.Hero.HP();
        seen.hand[side].clear();
        for (int i = 0; i < army.Hand.Count(); ++i) {
            ids.insert(army.Hand.At(i)->Id);
            seen.hand[side].insert(army.Hand.At(i)->Id);
            ++cards;
        }
    }
    ASSERT_EQ(ids.size(), cards) << where;
}

struct Outcome {
    bool sound = false;
    bool stalemate = false;
    std::array<std::int64_t, 5> values{};
};

// One battle of its own seed: a campaign region's army against a random player army.
Outcome Battle(const std::vector<const Region*>& regions, std::uint64_t seed, int index) {
    RandomGenerator shared(seed);
    const Region& region = *regions[static_cast<std::size_t>(shared.Next(static_cast<int>(regions.size())))];
    const int playerHP = 10 + shared.Next(50);
    BattleModel model(shared);
    model.SetAutoBattle(true);
    model.Open(playerHP, BattleModel::DrawEnemyHand(10 + shared.Next(60), 1, 5, shared), region, false);
    Seen seen{{model.Position().Side(PlayerSide).Hero.HP(), model.Position().Side(EnemySide).Hero.HP()}, {}};
    Outcome outcome;
    ExpectSound(model.Position(), seen, "opening");
    int checked = 0;
    int turns = 0;
    auto state = model.State();
    while (!model.Ended()) {
        model.Update(1.0f / 60.0f);
        if (model.State() != state) {
            state = model.State();
            if (++turns == MaxTurns) {
                model.ForceEnd();
                model.IsBattleEnded();
                outcome.stalemate = true;
            }
        }
        if (model.ActionCount() != checked) {
            checked = model.ActionCount();
            const std::string where = "battle " + std::to_string(index) + " action " + std::to_string(checked);
            ExpectSound(model.Position(), seen, where);
            if (testing::Test::HasFatalFailure()) {
                return outcome;
            }
            if (checked > MaxActions) {
                ADD_FAILURE() << "no end after " << MaxActions << " actions in battle " << index;
                return outcome;
            }
        } else if (model.AISearching()) {
            std::this_thread::yield();
        }
    }
    outcome.sound = true;
    outcome.values = {turns, model.Won() ? 1 : 0, model.ActionCount(), model.Position().Side(PlayerSide).Hero.HP(),
                      model.Position().Side(EnemySide).Hero.HP()};
    return outcome;
}

// The battles run on a few threads at once (each battle has its own generator, model and
// search worker); the hash takes them in order, so it depends on the seed alone.
std::uint64_t Soak(std::uint64_t seed, int& stalemates) {
    Events::ResetInstance();
    Player::SetRealPlayer(std::make_unique<Player>());
    const GameSession campaign;
    std::vector<const Region*> regions;
    for (const Region& region : campaign.World().Regions) {
        regions.push_back(&region);
    }
    std::vector<Outcome> outcomes(Battles);
    std::atomic<int> next{0};
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::jthread> runners;
    for (unsigned t = 0; t < threads; ++t) {
        runners.emplace_back([&] {
            for (int i = next++; i < Battles; i = next++) {
                outcomes[static_cast<std::size_t>(i)] = Battle(regions, seed * 1000003 + static_cast<std::uint64_t>(i), i);
            }
        });
    }
    runners.clear();
    Player::SetRealPlayer(nullptr);
    Fnv hash;
    for (const Outcome& outcome : outcomes) {
        EXPECT_TRUE(outcome.sound);
        stalemates += outcome.stalemate ? 1 : 0;
        for (const std::int64_t value : outcome.values) {
            hash.Add(value);
        }
    }
    return hash.value;
}

TEST(BattleSoak, AIAgainstItselfEndsSoundlyAndRepeats) {
    int stalemates = 0;
    const std::uint64_t first = Soak(2024, stalemates);
    ASSERT_FALSE(HasFailure());
    // Most battles end by themselves.
    EXPECT_LT(stalemates, Battles / 5);
    int again = 0;
    EXPECT_EQ(Soak(2024, again), first);
    EXPECT_EQ(again, stalemates);
    RecordProperty("Stalemates", stalemates);
}

}  // namespace
}  // namespace Alpha
