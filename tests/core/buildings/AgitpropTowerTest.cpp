/*
 * Runs a region's tower through ends of turn by calling Agitate and observes its gains. Each gain
 * draws one faction, so the ranges recorded by ScriptedRandom serve as a count of gains. The level
 * sets the pace: every third turn at level 1, every second at level 2, and every turn from level
 * 3.
 */
#include "core/buildings/AgitpropTower.hpp"

#include "core/world/Region.hpp"
#include "tests/core/ScriptedRandom.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace Alpha {
namespace {

using Testing::ScriptedRandom;

class AgitpropTowerTest : public testing::Test {
protected:
    // Without this, a later test would draw from the leftover script and get an exception once it
    // ran out.
    ~AgitpropTowerTest() override { ScriptedRandom::Uninstall(); }

    // Runs the tower for `turns` ends of turn and gives, per turn, how many gains it made.
    std::vector<int> GainsPerTurn(int level, int turns) {
        tower.SetLevel(level);
        // The zeros send every gain to faction 0. The script must not run dry, as an empty one
        // throws; the longest need here is six draws, at level 5 over two turns.
        ScriptedRandom& random = ScriptedRandom::Install(std::deque<int>(64, 0));
        std::vector<int> gains;
        for (int turn = 0; turn < turns; ++turn) {
            const std::size_t before = random.Ranges.size();
            tower.Agitate(region);
            gains.push_back(static_cast<int>(random.Ranges.size() - before));
        }
        return gains;
    }

    Region region{0};
    // Refers into region, which must therefore be declared first.
    AgitpropTower& tower = *region.AgitpropTower;
};

TEST_F(AgitpropTowerTest, PeriodsAndGainsByLevel) {
    EXPECT_EQ(GainsPerTurn(1, 6), (std::vector<int>{0, 0, 1, 0, 0, 1}));
}

TEST_F(AgitpropTowerTest, LevelTwoGainsEverySecondTurn) {
    EXPECT_EQ(GainsPerTurn(2, 4), (std::vector<int>{0, 1, 0, 1}));
}

TEST_F(AgitpropTowerTest, FromLevelThreeEveryTurnWithLevelMinusTwoGains) {
    EXPECT_EQ(GainsPerTurn(3, 2), (std::vector<int>{1, 1}));
    // Level 5 gives 5 - 2 = 3 gains a turn.
    EXPECT_EQ(GainsPerTurn(5, 2), (std::vector<int>{3, 3}));
}

TEST_F(AgitpropTowerTest, AnUnbuiltTowerForgetsItsProgress) {
    // Starting from 2 shows that the turn at level 0 clears the progress.
    tower.SetProgress(2);
    EXPECT_EQ(GainsPerTurn(0, 1), std::vector<int>{0});
    EXPECT_EQ(tower.Progress(), 0);
}

TEST_F(AgitpropTowerTest, GainsGoThroughTheReputationSetter) {
    tower.SetLevel(4);  // two gains every turn
    region.Factions[3]->Jailed = 2;
    region.Factions[0]->SetReputation(20);
    // Two gains a turn over two turns use exactly these four draws: 5 and 5, then 3 and 0. Faction
    // 5 rises from the starting 7 to 9.
    ScriptedRandom& random = ScriptedRandom::Install({5, 5, 3, 0});
    tower.Agitate(region);
    tower.Agitate(region);
    // All six factions are in every draw, so a jailed or full faction still uses up a gain.
    EXPECT_EQ(random.Ranges, (std::vector<std::pair<int, int>>(4, {0, 6})));
    EXPECT_EQ(region.Factions[5]->Reputation(), 9);   // drawn twice
    EXPECT_EQ(region.Factions[3]->Reputation(), 7);   // jailed
    EXPECT_EQ(region.Factions[0]->Reputation(), 20);  // clamped
}

TEST_F(AgitpropTowerTest, InfoShowsTurnsUpToLevelTwoThenGains) {
    struct Case {
        int level, count;
        std::string info;
        int kind;
    };
    // Up to level 2 the count is the turns between gains, 4 minus the level; after that it is the
    // gains per turn, the level minus 2. The word form follows the second number, so "2 → 1" takes
    // TurnOne. The texts are keys because no table is loaded.
    for (const Case& c : {Case{0, 4, "4 \u2192 3 Building.TurnMany", Building::INFO_TURNS},
                          Case{2, 2, "2 \u2192 1 Building.TurnOne", Building::INFO_TURNS},
                          Case{3, 1, "1 \u2192 2 Building.CrossMany", Building::INFO_CROSSES},
                          Case{6, 4, "4 \u2192 5 Building.CrossMany", Building::INFO_CROSSES}}) {
        tower.SetLevel(c.level);
        int count = -1;
        std::string info;
        EXPECT_EQ(tower.GetInfo(count, info), c.kind) << "level " << c.level;
        EXPECT_EQ(count, c.count) << "level " << c.level;
        EXPECT_EQ(info, c.info);
    }
}

}  // namespace
}  // namespace Alpha
