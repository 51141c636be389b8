/*
 * Pins down the scenario table, the lookup by id, the texts built from an id and the win and loss
 * triggers. The table tests need no session, while the trigger tests start a real one through
 * Start, change its turns or regions and ask the triggers directly. Ids begin at -1, so a scenario
 * sits one place further on in the table than its id says.
 */
#include "core/session/Scenarios.hpp"

#include "core/session/GameSession.hpp"
#include "platform/localization/Localization.hpp"
#include "platform/localization/TextTable.hpp"
#include "tests/core/session/SessionTestBase.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace Alpha::Testing {
namespace {

using Worlds = Multiverse::Worlds;

TEST(ScenariosTableTest, RowsInIdOrder) {
    struct Row {
        int id;
        Worlds world;
        int turns;
        int comixLength;
        CardType reward;
        bool onStart;
        // One flag for both triggers: a row has either a win and a loss trigger or neither.
        bool triggers;
    };
    const Row expected[] = {
        {-1, Worlds::Default, 0, 0, CardType::Soltane, false, false},
        {0, Worlds::SyberiaDomination, 21, 3, CardType::Bear, true, true},
        {1, Worlds::CalvaraScenario, 25, 4, CardType::UncleSam, false, true},
    };
    const auto& table = Scenarios::All();
    // Stops the test on a different size, since the loop indexes both tables by the same i.
    ASSERT_EQ(table.size(), std::size(expected));
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(i);
        const Scenario& row = table[i];
        EXPECT_EQ(row.Id, expected[i].id);
        EXPECT_EQ(row.World, expected[i].world);
        EXPECT_EQ(row.Turns, expected[i].turns);
        EXPECT_EQ(row.ComixLength, expected[i].comixLength);
        EXPECT_EQ(row.Reward, expected[i].reward);
        EXPECT_EQ(static_cast<bool>(row.OnStart), expected[i].onStart);
        EXPECT_EQ(static_cast<bool>(row.WinTrigger), expected[i].triggers);
        EXPECT_EQ(static_cast<bool>(row.LooseTrigger), expected[i].triggers);
    }
}

TEST(ScenariosTableTest, FindScenarioClampsBelowAndStopsAtTheEnd) {
    const auto& table = Scenarios::All();
    // Ids below -1 land on the first row. Id 1 is at index 2, and id 2 would be index 3, the
    // table's size, so it gives null.
    EXPECT_EQ(Scenarios::FindScenario(-5), &table[0]);
    EXPECT_EQ(Scenarios::FindScenario(INT_MIN), &table[0]);
    EXPECT_EQ(Scenarios::FindScenario(1), &table[2]);
    EXPECT_EQ(Scenarios::FindScenario(2), nullptr);
    // Adding one to this id would overflow, so the extremes check that the lookup copes with the
    // whole int range.
    EXPECT_EQ(Scenarios::FindScenario(INT_MAX), nullptr);
}

TEST(ScenariosTableTest, TextsAndPathsFollowTheId) {
    // The localization is a shared instance; it is reset here and at the end so that no other test
    // sees this table.
    platform::Localization::ResetInstance();
    platform::TextTable table;
    ASSERT_TRUE(table.AddFile("Key\ten\nScenario0.Task\tHold {0} turns, {0} in all.\n", "test"));
    platform::Localization::Instance().SetTable(std::move(table));

    const Scenario& domination = *Scenarios::FindScenario(0);
    EXPECT_EQ(domination.Task(), "Hold 21 turns, 21 in all.");
    // The table has no such key, so the key itself comes back; the lookups below show the built
    // keys in the same way.
    EXPECT_EQ(domination.Name(), "Scenario0.Name");
    EXPECT_EQ(Scenarios::FindScenario(1)->ComixText(3), "Scenario1.Comix3");
    EXPECT_EQ(Scenarios::FindScenario(-1)->Art(), "Scenario-1");
    EXPECT_EQ(Scenarios::FindScenario(1)->ComixVoicePath(2), "Audio/Scenarios/1/en/2");
    platform::Localization::ResetInstance();
}

class ScenarioTriggersTest : public SessionTestBase {
protected:
    // Makes the session current before OnStart runs on it. The hook is optional, as scenario 1 has
    // none, so it is tested before the call.
    GameSession& Start(int id) {
        const Scenario* scenario = Scenarios::FindScenario(id);
        GameSession::SetCurrent(std::make_unique<GameSession>(scenario));
        GameSession& session = *GameSession::Current();
        if (scenario->OnStart) {
            scenario->OnStart(session);
        }
        return session;
    }
    static bool Won(GameSession& session) { return session.Scenario()->WinTrigger(session); }
    static bool Lost(GameSession& session) { return session.Scenario()->LooseTrigger(session); }
};

TEST_F(ScenarioTriggersTest, DominationIsWonByHoldingEveryRegionPastTurnTwenty) {
    GameSession& session = Start(0);
    EXPECT_TRUE(session.WorldInvaded);
    EXPECT_EQ(session.BestInvasion, 13);
    EXPECT_FALSE(Lost(session));
    // Turn 20 is the last one that does not win and 21 the first that does, even with every region
    // held.
    session.SetTurns(20);
    EXPECT_FALSE(Won(session));
    session.SetTurns(21);
    EXPECT_TRUE(Won(session));

    session.World().Regions[static_cast<std::size_t>(Region::Names::Whaleland)].Lost();
    EXPECT_TRUE(Lost(session));
}

TEST_F(ScenarioTriggersTest, CalvaraIsWonByOwningGreatAsiaBeforeTurnTwentyFive) {
    GameSession& session = Start(1);
    EXPECT_FALSE(session.WorldInvaded);
    session.SetTurns(24);
    EXPECT_FALSE(Won(session));
    EXPECT_FALSE(Lost(session));
    session.SetTurns(25);
    EXPECT_TRUE(Lost(session));
    // The win trigger holds at turn 25, where the loss was just reported: it follows the region's
    // state and is not cut off by the turn count.
    session.World().Regions[static_cast<std::size_t>(Region::Names::GreatAsia)].State = Region::States::Owned;
    EXPECT_TRUE(Won(session));
}

}  // namespace
}  // namespace Alpha::Testing
