/*
 * Follows factions into and out of a region's jail. The state is split: the jail lists the ids of
 * its prisoners, while each Faction holds its own remaining term in Jailed, so the tests check
 * both sides. JailFaction adds a prisoner, Update counts the terms down once per turn, and
 * CheckJailedFactions releases prisoners when the level has dropped below their number. Jailing
 * also adds to the shared player's total.
 */
#include "core/buildings/Jail.hpp"

#include "core/profile/Player.hpp"
#include "core/world/Region.hpp"
#include "tests/core/ScriptedRandom.hpp"
#include "tests/core/profile/RecordingAchievements.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace Alpha {
namespace {

using Testing::RecordingAchievements;
using Testing::ScriptedRandom;

TEST(JailTest, TermsAndCellsByLevel) {
    struct Case {
        int level, term, cells;
    };
    // Up to level 4 each level adds a cell and the term stays at 6. Beyond that the cells stay at
    // 4 and each level adds a turn, so level 8 gives 6 + 4 = 10.
    for (const Case& c : {Case{0, 6, 0}, Case{1, 6, 1}, Case{4, 6, 4}, Case{5, 7, 4}, Case{8, 10, 4}}) {
        Jail jail;
        jail.SetLevel(c.level);
        EXPECT_EQ(jail.JailTerm(), c.term) << "level " << c.level;
        EXPECT_EQ(jail.Cells(), c.cells) << "level " << c.level;
    }
}

TEST(JailTest, JailingTakesAFreeCellAndCountsTwiceForPunisher) {
    RecordingAchievements achievements;
    Region region(0);
    Jail& jail = *region.Jail;
    jail.SetLevel(1);
    // The total belongs to the shared player, not to this region, so the test checks the
    // difference.
    const int jailsBefore = Player::RealPlayer().TotalJails();

    ASSERT_TRUE(jail.IsLeftFreeWard());
    EXPECT_TRUE(jail.JailFaction(*region.Factions[4]));
    EXPECT_FALSE(jail.IsLeftFreeWard());
    EXPECT_FALSE(jail.JailFaction(*region.Factions[2]));

    EXPECT_EQ(jail.JailedFactions(), std::vector<int>{4});
    EXPECT_EQ(region.Factions[4]->Jailed, 6);
    // Jailing lowers the reputation from the starting 7 to 5.
    EXPECT_EQ(region.Factions[4]->Reputation(), 5);
    // -1 marks a faction outside the jail; 0 is still a prisoner's value, in its last turn.
    EXPECT_EQ(region.Factions[2]->Jailed, -1);
    EXPECT_TRUE(region.Factions[4]->JustJailed);
    EXPECT_FALSE(region.Factions[2]->JustJailed) << "a refused jailing marks nobody";
    EXPECT_EQ(Player::RealPlayer().TotalJails(), jailsBefore + 1);
    // One jailing adds 2 to this achievement but only 1 to the player's total.
    EXPECT_EQ(achievements.Total("Punisher"), 2);
}

TEST(JailTest, AFactionServesItsTermThenOneTurnAtZeroThenLeaves) {
    Region region(0);
    Jail& jail = *region.Jail;
    jail.SetLevel(2);
    ASSERT_TRUE(jail.JailFaction(*region.Factions[1]));
    Faction& prisoner = *region.Factions[1];

    int turnsServed = 0;  // turns that cost the jail's upkeep (term above 0 during the turn)
    for (int turn = 1; turn <= 7; ++turn) {
        // Counted before Update, which lowers the term. The six turns that start at 6 down to 1
        // count; the seventh starts at 0 and does not.
        turnsServed += prisoner.Jailed > 0 ? 1 : 0;
        jail.Update(region);
        EXPECT_EQ(prisoner.Jailed, 6 - turn);
        // After turn 6 the term is 0 and the faction is still listed. Turn 7 takes it to -1 and
        // removes it.
        EXPECT_EQ(jail.JailedFactions().empty(), turn == 7) << "turn " << turn;
    }
    EXPECT_EQ(turnsServed, 6);
    // Free again: reputation moves once the term is over.
    prisoner.SetReputation(9);
    EXPECT_EQ(prisoner.Reputation(), 9);
}

TEST(JailTest, UpdateReleasesNeighboursInTheListInOnePass) {
    Region region(0);
    Jail& jail = *region.Jail;
    jail.SetLevel(3);
    // Restoring only fills the list, so the terms are set by hand below. Factions 0 and 3 stand
    // side by side and are both due; a loop that stepped on after erasing 0 would miss 3.
    jail.RestoreJailedFactions({0, 3, 5});
    region.Factions[0]->Jailed = 0;
    region.Factions[3]->Jailed = 0;
    region.Factions[5]->Jailed = 2;
    jail.Update(region);
    EXPECT_EQ(jail.JailedFactions(), std::vector<int>{5});
    EXPECT_EQ(region.Factions[5]->Jailed, 1);
}

TEST(JailTest, ATermReadAtTheIntLimitEndsWithoutWrapping) {
    Region region(0);
    Jail& jail = *region.Jail;
    jail.SetLevel(1);
    jail.RestoreJailedFactions({2});
    // Taking one from the int minimum would overflow, so Update must release the faction and leave
    // the term as it is.
    region.Factions[2]->Jailed = std::numeric_limits<int>::min();
    jail.Update(region);
    EXPECT_TRUE(jail.JailedFactions().empty());
    EXPECT_EQ(region.Factions[2]->Jailed, std::numeric_limits<int>::min());
}

TEST(JailTest, ATotalOfJailingsReadAtTheIntLimitStaysThere) {
    Region region(0);
    region.Jail->SetLevel(1);
    Player::RealPlayer().SetTotalJails(std::numeric_limits<int>::max());
    ASSERT_TRUE(region.Jail->JailFaction(*region.Factions[4]));
    // The count stops at the limit; adding one would overflow.
    EXPECT_EQ(Player::RealPlayer().TotalJails(), std::numeric_limits<int>::max());
}

TEST(JailTest, ADestroyedJailKeepsItsPrisonersTerms) {
    Region region(0);
    Jail& jail = *region.Jail;
    jail.SetLevel(1);
    ASSERT_TRUE(jail.JailFaction(*region.Factions[2]));
    jail.SetLevel(0);  // sabotage leaves the cells as they are
    // At level 0 Update neither counts down nor releases, so the full term of 6 remains.
    jail.Update(region);
    EXPECT_EQ(region.Factions[2]->Jailed, 6);
    EXPECT_EQ(jail.JailedFactions(), std::vector<int>{2});
}

TEST(JailTest, AShrunkJailReleasesRandomPrisonersAtSeven) {
    Region region(0);
    Jail& jail = *region.Jail;
    jail.SetLevel(3);
    for (const int id : {0, 2, 4}) {
        ASSERT_TRUE(jail.JailFaction(*region.Factions[static_cast<std::size_t>(id)]));
    }
    // A single scripted draw is enough, as three prisoners against level 2 means one release; a
    // second draw would throw. The draw is a position in the list, not an id: position 1 of {0, 2,
    // 4} is faction 2.
    ScriptedRandom& random = ScriptedRandom::Install({1});
    jail.SetLevel(2);
    // The level must be lowered first, because this call compares it with the number of prisoners.
    jail.CheckJailedFactions(region);
    EXPECT_EQ(random.Ranges, (std::vector<std::pair<int, int>>{{0, 3}}));
    ScriptedRandom::Uninstall();

    EXPECT_EQ(jail.JailedFactions(), (std::vector<int>{0, 4}));
    // An early release leaves 0 here, not the -1 of a served term, and sets the reputation back to
    // 7.
    EXPECT_EQ(region.Factions[2]->Jailed, 0);
    EXPECT_EQ(region.Factions[2]->Reputation(), 7);
    EXPECT_EQ(region.Factions[0]->Jailed, 6);
    EXPECT_EQ(region.Factions[0]->Reputation(), 5);
}

TEST(JailTest, ShrinkingComparesWithTheLevelNotTheCells) {
    Region region(0);
    Jail& jail = *region.Jail;
    // Restoring does not check for free cells, so five prisoners can be listed even though a jail
    // never has more than four.
    jail.RestoreJailedFactions({0, 1, 2, 3, 4});
    jail.SetLevel(5);  // four cells, level 5: nobody is released
    jail.CheckJailedFactions(region);
    EXPECT_EQ(jail.JailedFactions().size(), 5u);
}

TEST(JailTest, InfoShowsCellsBelowLevelFourThenTheTerm) {
    struct Case {
        int level, count;
        std::string info;
        int kind;
    };
    // Level 4 is the turning point: the next level adds no cell but a turn, so the text changes
    // from cells to the term, 6 → 7. The count is the present value, and the word form follows the
    // next one, as in "0 → 1" with JailOne.
    for (const Case& c : {Case{0, 0, "0 \u2192 1 Building.JailOne", Building::INFO_CELLS},
                          Case{3, 3, "3 \u2192 4 Building.JailMany", Building::INFO_CELLS},
                          Case{4, 6, "6 \u2192 7 Building.TurnMany", Building::INFO_TURNS},
                          Case{7, 9, "9 \u2192 10 Building.TurnMany", Building::INFO_TURNS}}) {
        Jail jail;
        jail.SetLevel(c.level);
        int count = -1;
        std::string info;
        EXPECT_EQ(jail.GetInfo(count, info), c.kind) << "level " << c.level;
        EXPECT_EQ(count, c.count) << "level " << c.level;
        EXPECT_EQ(info, c.info);
    }
}

}  // namespace
}  // namespace Alpha
