/*
 * Checks the quest table, from each row's constants and the lookup by id to the number a row reads
 * through its Value callback. Lifetime rows read counters of the real player; the other rows read
 * the current game session and come out as zero when there is none. Both sources are global, so a
 * test first replaces or fills them and then calls Read. Rows are addressed by zero-based
 * position, not by id: row 0 is id 2, row 31 is id 34 and row 43 is id 48, because the ids have
 * gaps.
 */
#include "quests/QuestsLibrary.hpp"

#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "tests/quests/QuestTestBase.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Alpha::Testing {
namespace {

using Comparison = QuestsLibrary::Comparison;
using Factions = FactionsFactory::Factions;

class QuestsLibraryTest : public QuestTestBase {
protected:
    // A campaign game with no region owned, so each test owns exactly the regions it sets.
    World& StartGame() {
        // A new session replaces whichever one was current; the reference returned belongs to it
        // and is good only until the next replacement.
        GameSession::SetCurrent(std::make_unique<GameSession>());
        World& world = GameSession::Current()->World();
        for (Region& region : world.Regions) {
            region.State = Region::States::Available;
        }
        return world;
    }
    // Values go to the factions by index, so the list must not be longer than the region's faction
    // array; nothing here checks that.
    static void SetReputations(Region& region, std::vector<int> reputations) {
        for (std::size_t i = 0; i < reputations.size(); ++i) {
            region.Factions[i]->SetReputation(reputations[i]);
        }
    }
    // The row index is unchecked, and inserting a table row shifts every later index used in these
    // tests.
    static int Read(std::size_t row) { return QuestsLibrary::All()[row].Value(); }
};

TEST_F(QuestsLibraryTest, TheTableHoldsTheFortyFourRowsInOrder) {
    struct Row {
        int id, reward, target;
        char mode;  // 'a' absolute, 'g' growth, 'o' growth since opening
    };
    const std::vector<Row> expected = {
        {2, 10, 4, 'a'},   {3, 10, 3, 'a'},   {4, 10, 3, 'a'},  {5, 15, 4, 'a'},  {6, 10, 1, 'a'},
        {7, 10, 5000000, 'g'}, {8, 15, 20000000, 'g'}, {9, 10, 25, 'a'}, {10, 15, 50, 'a'},
        {11, 10, 30, 'g'}, {12, 10, 30, 'g'}, {13, 10, 30, 'g'}, {14, 10, 30, 'g'}, {15, 10, 30, 'g'},
        {16, 10, 30, 'g'}, {17, 10, 10, 'g'}, {18, 10, 15, 'a'}, {19, 10, 13, 'a'}, {20, 10, 13, 'a'},
        {21, 10, 15, 'a'}, {22, 10, 15, 'a'}, {23, 10, 13, 'a'}, {24, 10, 30, 'g'}, {25, 10, 30, 'g'},
        {26, 10, 30, 'g'}, {27, 15, 60, 'g'}, {28, 10, 2, 'g'},  {29, 10, 10, 'g'}, {30, 10, 5, 'g'},
        {31, 15, 3, 'o'},  {32, 10, 3, 'g'},  {34, 15, 3000000, 'g'}, {35, 10, 5, 'g'}, {36, 10, 5, 'g'},
        {37, 10, 5, 'g'},  {38, 10, 5, 'g'},  {39, 10, 3, 'g'},  {40, 10, 3, 'g'},  {41, 10, 5, 'g'},
        {42, 15, 10, 'g'}, {43, 10, 10, 'g'}, {44, 10, 20, 'a'}, {46, 10, 100, 'g'}, {48, 10, 3, 'a'},
    };
    const auto& table = QuestsLibrary::All();
    // Sizes must match before the loop, which indexes the expected list with the table's row
    // numbers and would otherwise run past its end.
    ASSERT_EQ(table.size(), expected.size());
    for (std::size_t row = 0; row < table.size(); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(table[row].Id, expected[row].id);
        EXPECT_EQ(table[row].Reward, expected[row].reward);
        EXPECT_EQ(table[row].TargetValue, expected[row].target);
        // Mode 'a' sets only SkipPreset, 'o' sets only OneSession, and 'g' must leave both false.
        EXPECT_EQ(table[row].SkipPreset, expected[row].mode == 'a');
        EXPECT_EQ(table[row].OneSession, expected[row].mode == 'o');
        EXPECT_TRUE(table[row].Value);
    }
}

TEST_F(QuestsLibraryTest, FindDataTakesTheRowOfAnIdAndNothingForTheGaps) {
    // 1, 33, 45 and 47 are the ids left out of the numbering; 0, -3 and 49 lie outside its range.
    for (const int missing : {1, 33, 45, 47, 0, -3, 49}) {
        EXPECT_FALSE(QuestsLibrary::FindData(missing)) << missing;
    }
    const auto found = QuestsLibrary::FindData(48);
    // The assertion stops the test here, before an empty result is dereferenced.
    ASSERT_TRUE(found);
    EXPECT_EQ(found->TargetValue, 3);
    EXPECT_EQ(QuestsLibrary::FindData(34)->Reward, 15);
}

TEST_F(QuestsLibraryTest, EachLifetimeRowReadsItsOwnProfileCounter) {
    using Setter = void (Player::*)(int);
    struct Case {
        std::size_t row;
        Setter set;
    };
    // Some counters feed two rows that differ in their targets: rows 5 and 6 share the money
    // income with 5,000,000 and 20,000,000, rows 24 and 25 the faction income with 30 and 60.
    const std::vector<Case> cases = {
        {5, &Player::SetTotalMoneyIncome},  {6, &Player::SetTotalMoneyIncome}, {15, &Player::SetTotalJails},
        {22, &Player::SetYesAnswers},       {23, &Player::SetNoAnswers},       {24, &Player::SetFactionIncome},
        {25, &Player::SetFactionIncome},    {26, &Player::SetSecurityHired},   {27, &Player::SetPopularPassionsAccepted},
        {28, &Player::SetRevoltsCrushed},   {29, &Player::SetCataclysms},      {30, &Player::SetPlagues},
        {31, &Player::SetMoneyFromOil},     {32, &Player::SetAgitpropsOuter},  {33, &Player::SetBanksOuter},
        {34, &Player::SetJailsOuter},       {35, &Player::SetOilDerricksOuter}, {36, &Player::SetMayorsHired},
        {37, &Player::SetRegionsLeaved},    {38, &Player::SetRegionsInvaded},  {39, &Player::SetCardBattlesWon},
        {40, &Player::SetCardBattles},      {42, &Player::SetDamageDealtToHeroes},
    };
    for (const Case& c : cases) {
        // A fresh player per case brings the counters back to zero, so a value set for one row
        // cannot make the next row pass.
        Player::SetRealPlayer(std::make_unique<Player>());
        EXPECT_EQ(Read(c.row), 0) << "row " << c.row;
        (Player::RealPlayer().*c.set)(37);
        EXPECT_EQ(Read(c.row), 37) << "row " << c.row;
    }
    const std::vector<std::pair<std::size_t, std::string_view>> audiences = {
        {9, "People"}, {10, "Police"}, {11, "Military"}, {12, "Riches"}, {13, "Mafia"}, {14, "RightDefenders"}};
    for (const auto& [row, key] : audiences) {
        Player::SetRealPlayer(std::make_unique<Player>());
        Player::RealPlayer().SetAudienceCount(key, 21);
        EXPECT_EQ(Read(row), 21) << "row " << row;
        // Six rows differ only in their audience key, so after one key is set the other five must
        // still read zero; a row bound to the wrong key shows up here.
        for (const auto& [other, otherKey] : audiences) {
            if (other != row) {
                EXPECT_EQ(Read(other), 0) << "row " << other << " after " << key;
            }
        }
    }
}

// StartGame is not called here, and the rows listed are those that depend on a session or its
// regions.
TEST_F(QuestsLibraryTest, GameRowsReadZeroWithoutAGame) {
    Player::RealPlayer().SetYesAnswers(12);
    for (const std::size_t row : {0u, 1u, 2u, 3u, 4u, 7u, 8u, 16u, 17u, 18u, 19u, 20u, 21u, 41u, 43u}) {
        EXPECT_EQ(Read(row), 0) << "row " << row;
    }
    // Row 22 reads the profile, so it keeps its value without a game.
    EXPECT_EQ(Read(22), 12);
}

TEST_F(QuestsLibraryTest, GameRowsReadTheRunningGame) {
    StartGame();
    GameSession& session = *GameSession::Current();
    session.SetTurns(26);
    session.LastArmySize = 14;
    // Rows 7 and 8 read the same turn count and differ in their targets, 25 and 50.
    EXPECT_EQ(Read(7), 26);
    EXPECT_EQ(Read(8), 26);
    EXPECT_EQ(Read(41), 14);
}

TEST_F(QuestsLibraryTest, FactionCountsTakeTheBestOwnedRegionWithoutAddingRegionsUp) {
    World& world = StartGame();
    // Three factions below 4 in one owned region, one in another, six in a region not owned.
    world.Regions[0].State = Region::States::Owned;
    SetReputations(world.Regions[0], {1, 2, 3, 4, 11, 19});
    world.Regions[1].State = Region::States::Owned;
    SetReputations(world.Regions[1], {0, 12, 12, 12, 20, 4});
    SetReputations(world.Regions[2], {0, 0, 0, 0, 0, 0});

    // The first region has 1, 2 and 3 below the limit and the second has only 0, so the best is 3;
    // adding regions up would give 4, and counting the region not owned would give 6.
    EXPECT_EQ(QuestsLibrary::AnyFactionQuest(4, Comparison::Less), 3);
    EXPECT_EQ(Read(0), 3);
    // Above 10 the first region has two factions (11 and 19) and the second four (12, 12, 12 and
    // 20), so the best region can change with the comparison.
    EXPECT_EQ(QuestsLibrary::AnyFactionQuest(10, Comparison::More), 4);
    // Each owned region has exactly one 4, so the result is 1 and not 2.
    EXPECT_EQ(QuestsLibrary::AnyFactionQuest(4, Comparison::Equal), 1);
    // Exactly 19 counts; the 20 of the second region does not.
    EXPECT_EQ(Read(4), 1);
    // This raises the only 19 to 20, and the row drops to zero: it tests for equality, not for "at
    // least 19".
    world.Regions[0].Factions[5]->SetReputation(20);
    EXPECT_EQ(Read(4), 0);
}

TEST_F(QuestsLibraryTest, ReputationAndDerrickRowsTakeTheHighestOwnedValue) {
    World& world = StartGame();
    EXPECT_EQ(QuestsLibrary::FactionReputationQuest(Factions::People), 0) << "no region owned";
    world.Regions[3].State = Region::States::Owned;
    world.Regions[4].State = Region::States::Owned;
    world.Regions[3].Factions[static_cast<int>(Factions::People)]->SetReputation(9);
    world.Regions[4].Factions[static_cast<int>(Factions::People)]->SetReputation(16);
    // Region 5 stays unowned, so its 20 must not beat the 16 of region 4.
    world.Regions[5].Factions[static_cast<int>(Factions::People)]->SetReputation(20);
    world.Regions[4].Factions[static_cast<int>(Factions::Oligarchs)]->SetReputation(13);
    world.Regions[3].OilDerrick->SetLevel(2);
    world.Regions[5].OilDerrick->SetLevel(5);

    // The result is the larger of 9 and 16, not their sum.
    EXPECT_EQ(Read(16), 16);  // People
    EXPECT_EQ(Read(18), 13);  // Oligarchs
    EXPECT_EQ(Read(43), 2);   // the level-5 derrick stands in a region not owned
}

}  // namespace
}  // namespace Alpha::Testing
