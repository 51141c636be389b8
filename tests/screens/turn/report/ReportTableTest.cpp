/*
 * Drives a report table on its own through the decisions of a turn: reputation changes, rebellions
 * at 20, and wars won at 10 or lost at 0. A test seeds the factions first, then calls Make(),
 * optionally applies a pattern with UpdateValues, answers the dialogs that come up and waits for
 * the table to finish. ActiveUpdates carries the progress: a positive count is work or dialogs
 * still open, 0 is nothing pending, and -1 is finished. Results are read from the factions, from
 * the callbacks recorded in `finished` and `money`, and from the two doubles that stand in for the
 * game's end and the leaders' loading.
 */
#include "core/GameConst.hpp"
#include "core/petitions/Answer.hpp"
#include "core/profile/Player.hpp"
#include "core/turn/IGameEnd.hpp"
#include "core/turn/ILeadersLoader.hpp"
#include "core/world/Faction.hpp"
#include "core/world/Region.hpp"
#include "core/world/RegionEvent.hpp"
#include "platform/engine/SceneObject.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "platform/engine/destroy.hpp"
#include "screens/shell/Dialog.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/turn/report/FactionReport.hpp"
#include "screens/turn/report/ReportTable.hpp"
#include "screens/turn/report/WarReport.hpp"
#include "tests/screens/turn/report/ReportTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Alpha::test {
namespace {

// Keeps the argument of each call in order, so a test can check both how often the game ended and
// whether it was by revolution.
class RecordingGameEnd final : public IGameEnd {
public:
    void EndGame(bool revolution) override { ends.push_back(revolution); }
    std::vector<bool> ends;
};

class CountingLeaders final : public ILeadersLoader {
public:
    void LoadLeadersData() override { ++loads; }
    int loads = 0;
};

class ReportTableTest : public ReportFixture {
protected:
    ReportTableTest() {
        // The neighbours hold plain pointers to this fixture's members. The destructor's body
        // clears them, which happens before those members are destroyed.
        GameplayNeighbours neighbours;
        neighbours.GameEnd = &gameEnd;
        neighbours.Leaders = &leaders;
        Gameplay::SetNeighbours(std::move(neighbours));
        for (Region* region : {&Home(), &Outer()}) {
            for (auto& faction : region->Factions) {
                // A neutral start: at 7 a faction neither rebels nor shows money, so whatever a
                // test observes comes from the rows it changed.
                faction->SetReputation(7);
            }
        }
    }
    ~ReportTableTest() override {
        Gameplay::SetNeighbours({});
    }

    // The table of `region` flipped in and watching, recording its hand-over and money.
    ReportTable& Make(Region& region, bool silent = false) {
        platform::SceneObject& object = platform::SceneObject::Create("Table");
        object.transform().SetPosition({320, 1000, 0});
        ReportTable& table = object.AddComponent<ReportTable>();
        table.Create(region, silent);
        // Both callbacks are in place before AnimateIn starts the table, and no frame runs in
        // between.
        table.OnFinished = [this](int id) { finished.push_back(id); };
        table.ShowMoney = [this](int amount, FactionReport&, platform::Vector3) { money.push_back(amount); };
        table.AnimateIn(0.08f, {}, 0.16f);
        return table;
    }

    // The faction shown in row `row`.
    static Faction& InRow(Region& region, int row) {
        // Rows and faction indices differ: FACTIONS_ORDER gives the faction index for a display
        // row. Row 1, for example, shows Factions[0].
        return *region.Factions[static_cast<std::size_t>(GameConst::FACTIONS_ORDER()[static_cast<std::size_t>(row)])];
    }

    // Waits for the next dialog and answers it.
    bool Answer(DialogResult result) {
        // Gives false when no dialog turns up within the wait, so callers wrap it in ASSERT_TRUE
        // to stop there.
        if (!FramesUntil([] { return DialogsPool::Current()->CurrentDialog() != nullptr; })) {
            return false;
        }
        DialogsPool::Current()->CurrentDialog()->InvokeClosing(result);
        // Gives the table time to act on the answer and a queued dialog time to open before the
        // next check.
        Seconds(1.0f);
        return true;
    }

    bool Finished(const ReportTable& table) {
        // Zero is not enough here: it means that nothing is pending, while the finish itself is
        // still to come at the next check.
        return FramesUntil([&table] { return table.ActiveUpdates == -1; });
    }

    // The type is qualified because the member function Answer hides it inside this class. The six
    // values are indexed by faction, not by row.
    static Alpha::Answer Pattern(std::array<std::int32_t, 6> byFaction) {
        Alpha::Answer answer;
        answer.Reputation = byFaction;
        return answer;
    }

    RecordingGameEnd gameEnd;
    CountingLeaders leaders;
    std::vector<int> finished;
    std::vector<int> money;
};

TEST_F(ReportTableTest, RowsFollowTheDisplayOrderAndAWarGetsItsOwnRow) {
    // The war has to start before Make(), because Create picks the kind of each row from the state
    // of its faction.
    AtWar(InRow(Home(), 2), 4);
    ReportTable& table = Make(Home());
    for (int i = 0; i < table.Length(); ++i) {
        EXPECT_EQ(table[i]->GetFaction().get(), &InRow(Home(), i));
    }
    EXPECT_NE(dynamic_cast<WarReport*>(table[2]), nullptr);
    EXPECT_EQ(table[2]->Object().Name(), "War");
    EXPECT_EQ(table[3]->Object().Name(), "3");
    // One row height, 100 in this fixture, below the table's origin: rows go downwards.
    EXPECT_FLOAT_EQ(table[1]->transform().LocalPosition().y, -FactionReport::Height);
}

TEST_F(ReportTableTest, AnAnswerThatChangesNothingFinishesAtTheFirstCheck) {
    ReportTable& table = Make(Home());
    // With a consul only the losses: nothing is noted, nothing is applied.
    table.UpdateValues(Pattern({-2, 0, -1, 0, 0, -3}), 0.72f, true);
    // With a consul the three losses are dropped and no gain is left, so no update is opened at
    // all.
    EXPECT_EQ(table.ActiveUpdates, 0);
    ASSERT_TRUE(Finished(table));
    EXPECT_EQ(finished, std::vector<int>{Home().Id});
    for (const auto& faction : Home().Factions) {
        EXPECT_EQ(faction->Reputation(), 7);
    }
    EXPECT_TRUE(money.empty());
}

TEST_F(ReportTableTest, AChangeAnimatesItsRowsAppliesThePatternAndFinishesOnceTheyHaveSettled) {
    ReportTable& table = Make(Home());
    table.UpdateValues(Pattern({2, 0, -1, 0, 0, 0}), 0.72f, false);
    // One update stands for the whole pattern, although two rows change.
    EXPECT_EQ(table.ActiveUpdates, 1);
    // The factions change at once, 7 + 2 = 9 and 7 - 1 = 6, while the rows are still animating
    // towards those values.
    EXPECT_EQ(Home().Factions[0]->Reputation(), 9);
    EXPECT_EQ(Home().Factions[2]->Reputation(), 6);
    Frames(2);
    EXPECT_EQ(table.ActiveUpdates, 1) << "still animating";
    ASSERT_TRUE(Finished(table));
    // The pattern's faction 0 is shown in row 1, and its faction 2 in row 2.
    EXPECT_EQ(table[1]->Changes, 2);
    EXPECT_EQ(table[2]->Changes, -1);
}

TEST_F(ReportTableTest, TheLastNotedRowAtZeroLosingStillLetsTheReportFinish) {
    InRow(Home(), 5).SetReputation(0);
    ReportTable& table = Make(Home());
    std::array<std::int32_t, 6> pattern{};
    // Patterns are indexed by faction, so the first and last rows are translated through the
    // display order. The last row is at 0 and is told to lose 2, and the table must not wait for
    // it forever.
    pattern[static_cast<std::size_t>(GameConst::FACTIONS_ORDER()[0])] = 1;
    pattern[static_cast<std::size_t>(GameConst::FACTIONS_ORDER()[5])] = -2;
    table.UpdateValues(Pattern(pattern), 0, false);
    EXPECT_TRUE(Finished(table));
}

TEST_F(ReportTableTest, AWonWarTurnsBackIntoAPlainRowAndLiftsEveryone) {
    Faction& winner = InRow(Home(), 1);
    Faction& other = InRow(Home(), 4);
    // A war at 10 is won, and one at 5 goes on. Both have an event, so the test can tell whether
    // the right one is removed.
    AtWar(winner, 10);
    AtWar(other, 5);
    Home().AddEvent(RegionEvent::Types::War, winner.Id);
    Home().AddEvent(RegionEvent::Types::War, other.Id);
    InRow(Home(), 3).SetReputation(19);
    // The player's counter is compared with its value before the table runs, not with an absolute
    // number.
    const int crushed = Player::RealPlayer().RevoltsCrushed();
    ReportTable& table = Make(Home());
    ASSERT_TRUE(Answer(DialogResult::Positive));
    // The +1 lifts row 3 to 20: a rebellion is offered next.
    ASSERT_TRUE(FramesUntil([] { return DialogsPool::Current()->CurrentDialog() != nullptr; }));
    EXPECT_FALSE(winner.IsAtWar());
    // Everyone in the region gains 1 from the victory: the winner goes from 10 to 11 and the
    // faction still at war from 5 to 6.
    EXPECT_EQ(winner.Reputation(), 11);
    EXPECT_EQ(other.Reputation(), 6);
    EXPECT_EQ(InRow(Home(), 3).Reputation(), 20);
    EXPECT_EQ(table[1]->Object().Name(), "Victory");
    EXPECT_EQ(dynamic_cast<WarReport*>(table[1]), nullptr);
    EXPECT_EQ(Player::RealPlayer().RevoltsCrushed(), crushed + 1);
    const auto wars = std::count_if(Home().Events.begin(), Home().Events.end(), [](const RegionEvent& e) {
        return e.Type == RegionEvent::Types::War;
    });
    // Just the winner's event is gone, and the one left belongs to the other war.
    EXPECT_EQ(wars, 1);
    EXPECT_EQ(Home().Events.front().Faction, other.Id);
    // The rebellion of row 3 is still unanswered, so the table must not have finished.
    EXPECT_NE(table.ActiveUpdates, -1);
}

TEST_F(ReportTableTest, TwoRebellionsAreOfferedTogetherAndTheReportWaitsForBoth) {
    InRow(Home(), 0).SetReputation(20);
    InRow(Home(), 4).SetReputation(20);
    ReportTable& table = Make(Home());
    // Each rebellion holds one update of its own, and each answer releases one: 2, then 1, then
    // the finish.
    ASSERT_TRUE(FramesUntil([&table] { return table.ActiveUpdates == 2; }));
    EXPECT_EQ(DialogsPool::Current()->Count(), 1) << "one open, one queued";
    // Suppressed for stars: back to 5 at once.
    ASSERT_TRUE(Answer(DialogResult::Negative));
    EXPECT_EQ(InRow(Home(), 0).Reputation(), GameConst::WAR_REPUTATION);
    EXPECT_FALSE(InRow(Home(), 0).IsAtWar());
    EXPECT_EQ(table.ActiveUpdates, 1);
    // Defended: the row becomes a war row.
    ASSERT_TRUE(Answer(DialogResult::Positive));
    ASSERT_TRUE(Finished(table));
    Faction& rebels = InRow(Home(), 4);
    EXPECT_TRUE(rebels.IsAtWar());
    EXPECT_EQ(rebels.Reputation(), GameConst::WAR_REPUTATION);
    EXPECT_NE(dynamic_cast<WarReport*>(table[4]), nullptr);
    EXPECT_EQ(table[4]->Items.size(), 5u);
    EXPECT_TRUE(std::any_of(Home().Events.begin(), Home().Events.end(),
                            [&rebels](const RegionEvent& e) { return e.Faction == rebels.Id; }));
    EXPECT_EQ(finished.size(), 1u);
    // The suppressed row stands at 5 and the untouched rows at 7, which show nothing, so the new
    // war's cost is the single amount.
    EXPECT_EQ(money, std::vector<int>{-GameConst::WAR_SPENDINGS}) << "a decided war shows money";
}

TEST_F(ReportTableTest, ALostWarCostsAnOuterRegionAndEndsTheGameAtHome) {
    // The region starts as owned so that losing it shows up as a change of state.
    Outer().State = Region::States::Owned;
    // A war whose reputation has fallen to 0 is lost.
    AtWar(InRow(Outer(), 2), 0);
    const int succeeded = Player::RealPlayer().RevoltsSucceded();
    ReportTable& outer = Make(Outer());
    ASSERT_TRUE(Answer(DialogResult::Positive));
    EXPECT_NE(Outer().State, Region::States::Owned);
    EXPECT_TRUE(Finished(outer));
    EXPECT_EQ(leaders.loads, 0);
    EXPECT_TRUE(gameEnd.ends.empty());

    // The outer table is removed first, so that home's table runs alone.
    platform::Destroy(&outer.Object());
    AtWar(InRow(Home(), 2), 0);
    Make(Home());
    ASSERT_TRUE(Answer(DialogResult::Positive));
    EXPECT_EQ(leaders.loads, 1);
    EXPECT_EQ(gameEnd.ends, std::vector<bool>{true});
    // Both defeats count as successful revolts, whether they cost a region or the game.
    EXPECT_EQ(Player::RealPlayer().RevoltsSucceded(), succeeded + 2);
    EXPECT_EQ(finished, std::vector<int>{Outer().Id}) << "no hand-over once the game is over";
}

TEST_F(ReportTableTest, AVictoryAndADefeatOfOnePassBothSettleBeforeTheReportFinishes) {
    Outer().State = Region::States::Owned;
    AtWar(InRow(Outer(), 0), 10);
    AtWar(InRow(Outer(), 1), 0);
    ReportTable& table = Make(Outer());
    ASSERT_TRUE(FramesUntil([&table] { return table.ActiveUpdates == 2; }));
    ASSERT_TRUE(Answer(DialogResult::Positive));
    // Three seconds with the second dialog left open: time alone must not finish the report.
    Seconds(3.0f);
    EXPECT_GT(table.ActiveUpdates, 0) << "the defeat is still to be answered";
    EXPECT_TRUE(finished.empty());
    ASSERT_TRUE(Answer(DialogResult::Positive));
    ASSERT_TRUE(Finished(table));
    EXPECT_NE(Outer().State, Region::States::Owned);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(ReportTableTest, AVictoryAnsweredAfterItsRegionFellLeavesTheFreshFactionsAlone) {
    Outer().State = Region::States::Owned;
    AtWar(InRow(Outer(), 0), 10);
    AtWar(InRow(Outer(), 1), 0);
    ReportTable& table = Make(Outer());
    ASSERT_TRUE(FramesUntil([&table] { return table.ActiveUpdates == 2; }));
    // The region falls before the victory's dialog is answered.
    Outer().Lost();
    ASSERT_TRUE(Answer(DialogResult::Positive));
    ASSERT_TRUE(Answer(DialogResult::Positive));
    ASSERT_TRUE(Finished(table));
    for (const auto& faction : Outer().Factions) {
        // The factions a fallen region gets start at 7, so a late lift from the victory would show
        // as 8.
        EXPECT_EQ(faction->Reputation(), 7) << "no +1 on the factions of a lost region";
    }
}

TEST_F(ReportTableTest, EachRowShowsItsMoneyByTheFirstRuleThatFits) {
    AtWar(InRow(Home(), 0), 4);
    InRow(Home(), 1).SetReputation(15);
    InRow(Home(), 2).SetJailed(2);
    InRow(Home(), 3).SetReputation(12);
    // Row 3 fits two rules, a high reputation and a jailing, and is expected to show the 40000 and
    // not the -20000 of row 2.
    InRow(Home(), 3).Jailed = 1;
    ReportTable& table = Make(Home());
    ASSERT_TRUE(Finished(table));
    Seconds(1.0f);
    // The amounts come in row order for rows 0 to 3. Rows 4 and 5 stand at 7 and add nothing.
    EXPECT_EQ(money, (std::vector<int>{-100000, 100000, -20000, 40000}));
}

TEST_F(ReportTableTest, ASilentReportShowsNoMoney) {
    // In a table that is not silent, 15 shows 100000, so an empty list here is due to the flag.
    InRow(Home(), 1).SetReputation(15);
    ReportTable& table = Make(Home(), true);
    ASSERT_TRUE(Finished(table));
    Seconds(1.0f);
    EXPECT_TRUE(money.empty());
}

TEST_F(ReportTableTest, TheMapPanelsTableAnimatesButNeverDecides) {
    InRow(Home(), 0).SetReputation(20);
    ReportTable& table = Make(Home());
    // Set before a frame has run: a table that counts as finished from the start still animates
    // changes, but it opens no dialog for the faction at 20 and hands nothing over.
    table.ActiveUpdates = -1;
    table.UpdateValues(Pattern({0, 0, 0, 0, 1, 0}), 0, false);
    Seconds(3.0f);
    EXPECT_EQ(table.ActiveUpdates, -1);
    EXPECT_EQ(DialogsPool::Current()->CurrentDialog(), nullptr);
    EXPECT_TRUE(finished.empty());
    EXPECT_TRUE(money.empty());
    EXPECT_EQ(table[4]->Changes, 1);
}

}  // namespace
}  // namespace Alpha::test
