/*
 * Drives the quest manager through days of scripted time and random numbers, and checks which
 * quests it holds, what it pays and what it tells the panel. A test sets the manual clock and the
 * draws first, then calls Update, which refills the slots once local time has reached 04:00 of a
 * new day. CheckQuests measures the held quests against the player's statistics; a completion pays
 * stars and posts a notice, and the third one adds a bonus. The singleton and the hand-built
 * managers share the player, event bus and panel recorder that the base renews for each test.
 */
#include "quests/QuestManager.hpp"

#include "core/events/QuestCompletedEvent.hpp"
#include "quests/QuestsLibrary.hpp"
#include "tests/quests/QuestTestBase.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Alpha::Testing {
namespace {

// The base clock stands at 12:00 on 14 March, past the 04:00 start, so the first Update of a test
// that leaves the clock alone draws a set at once. A row index is not an Id: row 5 gives Id 7, row
// 41 gives Id 44 and row 43 gives Id 48.
class QuestManagerTest : public QuestTestBase {
protected:
    // The Ids held, slot order; empty when the slots are empty.
    static std::vector<int> Ids(const QuestManager& manager) {
        std::vector<int> ids;
        // Empty slots are skipped without a mark, so a gap would move the later Ids forward in the
        // result.
        for (const auto& quest : manager.Quests) {
            if (quest) {
                ids.push_back(quest->Data.Id);
            }
        }
        return ids;
    }
    // Builds a quest without Preset, so the target has to be copied by hand. The Id must be in the
    // library, because the lookup result is dereferenced unchecked.
    static std::unique_ptr<Quest> Holding(int id, bool completed = false) {
        auto quest = std::make_unique<Quest>(*QuestsLibrary::FindData(id));
        quest->TargetValue = quest->Data.TargetValue;
        quest->Completed = completed;
        return quest;
    }
    // Looks up the current profile on each call, so it stays right when a test swaps the player
    // inside a loop.
    int Stars() { return Player::RealPlayer().StarCoins(); }
};

// Each frame: the day of March 2026, the time, and the Ids held after the frame.
struct Frame {
    int day, hour, minute, second;
    std::vector<int> ids;
};
// One run of a fresh manager. The draws may outnumber the slots, because a row that is already
// held is rejected and drawn again.
struct Timeline {
    std::string name;
    std::deque<int> draws;  // row indexes the shared generator gives, in order
    std::size_t sets;       // sets of three drawn
    std::vector<Frame> frames;
};

// In the first timeline the draws 5, 5, 6, 5, 6, 7 fill the slots with rows 5, 6 and 7; the other
// three repeat a held row and are dropped. In the last one, 15 March has no frame and the old set
// is still there on the 16th at 03:00. A single new set follows at 04:00:01, not one for each day
// passed.
TEST_F(QuestManagerTest, TheDailyDrawFollowsTheLocalClock) {
    const std::vector<int> none;
    const std::vector<int> day1 = {7, 8, 9};  // rows 5, 6, 7; the second row 5 is drawn again
    const std::vector<int> day2 = {2, 48, 3};
    const std::vector<Timeline> timelines = {
        {"first start at 02:30 without a file",
         {5, 5, 6, 5, 6, 7},
         1,
         {{14, 2, 30, 0, none}, {14, 3, 59, 59, none}, {14, 4, 0, 0, day1}, {14, 4, 30, 0, day1}, {14, 23, 0, 0, day1}}},
        {"the night across midnight",
         {5, 6, 7, 0, 43, 1},
         2,
         {{14, 22, 0, 0, day1}, {15, 0, 0, 0, day1}, {15, 3, 59, 59, day1}, {15, 4, 0, 0, day2}, {15, 5, 0, 0, day2}}},
        {"a day without a frame",
         {5, 6, 7, 0, 43, 1},
         2,
         {{14, 9, 0, 0, day1}, {16, 3, 0, 0, day1}, {16, 4, 0, 1, day2}}},
    };
    for (const Timeline& timeline : timelines) {
        SCOPED_TRACE(timeline.name);
        QuestManager::ResetInstance();
        panel.Notices.clear();
        // The generator belongs to the shared holder, so this reference is good until the next
        // round installs another one, after the checks below.
        ScriptedDraws& draws = ScriptedDraws::Install(timeline.draws);
        for (const Frame& frame : timeline.frames) {
            clock.Set(At(frame.day, frame.hour, frame.minute, frame.second));
            QuestManager::Instance().Update();
            EXPECT_EQ(Ids(QuestManager::Instance()), frame.ids)
                << "on the " << frame.day << "th at " << frame.hour << ":" << frame.minute;
        }
        // A repeated row is redrawn from the whole table, not from the rows left over, so the
        // range stays the same for each draw.
        for (const auto& range : draws.Ranges) {
            EXPECT_EQ(range, std::make_pair(0, 44));
        }
        EXPECT_EQ(draws.Ranges.size(), timeline.draws.size()) << "every scripted draw is used";
        EXPECT_EQ(panel.Notices.size(), 3 * timeline.sets) << "each set tells the panel of its three slots";
    }
}

// The set drawn on the 14th at 20:00 is still held on the 15th at 01:00. Thirty yes answers then
// meet the target of Id 24 in slot 0, which pays its 10 stars.
TEST_F(QuestManagerTest, OldQuestsCanStillCompleteBeforeFourOClock) {
    ScriptedDraws::Install({22, 23, 15});  // Ids 24, 25, 17
    clock.Set(At(14, 20));
    QuestManager& manager = QuestManager::Instance();
    manager.Update();
    clock.Set(At(15, 1));
    manager.Update();
    const int before = Stars();
    Player::RealPlayer().SetYesAnswers(30);
    manager.CheckQuests();
    EXPECT_TRUE(manager.Quests[0]->Completed);
    EXPECT_EQ(Stars(), before + 10);
}

// The time left is cut to whole seconds: at 04:00:00.500 there are 23:59:59.5 left, shown as
// 23:59:59. Hours have no leading zero but minutes and seconds do: 20:54:51 leaves 3:05:09 to
// midnight plus 4 hours, shown as 7:05:09.
TEST_F(QuestManagerTest, TimeLeftCountsDownToTheNextFourOClock) {
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {At(14, 3, 59, 30), "0:00:30"},
        {At(14, 4, 0, 0), "0:00:00"},
        {At(14, 4, 0, 0, 500), "23:59:59"},
        {At(14, 4, 0, 1), "23:59:59"},
        {At(14, 0, 0, 0), "4:00:00"},
        {At(14, 12, 0, 0), "16:00:00"},
        {At(14, 20, 54, 51), "7:05:09"},
        {At(14, 23, 59, 59, 999), "4:00:00"},
    };
    QuestManager& manager = QuestManager::Instance();
    for (const auto& [now, expected] : cases) {
        clock.Set(now);
        // The slot has no influence on the result, since the slots and the overall timer run to
        // the same moment.
        EXPECT_EQ(manager.QuestTimeLeftString(2), expected);
        EXPECT_EQ(manager.OverallTimeLeftString(), expected);
    }
    // At 04:00 exactly today's start is no longer ahead: a whole day is left, whose hours of
    // the day read 0.
    clock.Set(At(14, 4));
    EXPECT_EQ(manager.QuestTimeLeft(0), platform::Ticks::PerDay);
    clock.Set(At(14, 3, 59, 30));
    EXPECT_EQ(manager.QuestTimeLeft(1), 30 * platform::Ticks::PerSecond);
}

// The clock gives UTC, so in this zone 08:59:30 is 03:59:30 local, and 09:00 is the 04:00 at which
// the day starts.
TEST_F(QuestManagerTest, TheDayStartsAtFourOClockLocalTime) {
    ::setenv("TZ", "EST5", 1);  // five hours behind UTC, no daylight saving; the base restores it
    ::tzset();
    ScriptedDraws::Install({0, 1, 2});
    QuestManager& manager = QuestManager::Instance();
    clock.Set(At(14, 8, 59, 30));
    manager.Update();
    EXPECT_TRUE(Ids(manager).empty());
    EXPECT_EQ(manager.QuestTimeLeftString(0), "0:00:30");
    clock.Set(At(14, 9));
    manager.Update();
    EXPECT_EQ(Ids(manager), (std::vector<int>{2, 3, 4}));
    // Date keeps the local calendar day: its ticks are those of 00:00 on the 14th, not of 05:00,
    // the UTC time at which that day begins in this zone.
    EXPECT_EQ(manager.Date, Midnight(14));
}

// Id 9 takes the turns of the game as they stand, without subtracting a start, so 30 turns are
// past its target of 25 as soon as it is drawn.
TEST_F(QuestManagerTest, AQuestAlreadyAtItsTargetCompletesAndPaysDuringTheDraw) {
    GameSession::SetCurrent(std::make_unique<GameSession>());
    GameSession::Current()->SetTurns(30);
    ScriptedDraws::Install({7, 22, 23});  // Ids 9 (turns, absolute, 25), 24, 25
    const int before = Stars();

    QuestManager& manager = QuestManager::Instance();
    manager.Update();

    EXPECT_TRUE(manager.Quests[0]->Completed);
    EXPECT_EQ(manager.Quests[0]->CurrentValue, 30);
    EXPECT_FALSE(manager.Quests[1]->Completed);
    EXPECT_EQ(Stars(), before + 10);
    EXPECT_EQ(GameSession::Current()->CompletedQuestsCount, 1);
    EXPECT_EQ(GameSession::Current()->CoinsFromQuests, 10);
    EXPECT_EQ(achievements.Totals["Performer"], 1);
    EXPECT_EQ(achievements.Totals["Starkeeper"], 10);
    // The completion follows all three replacements, so the panel knows the whole new set before
    // one of its slots is marked as done.
    EXPECT_EQ(panel.Notices,
              (std::vector<std::string>{"replaced 0", "replaced 1", "replaced 2", "completed 0"}));
}

// The rewards are 10, 15 and 10, and the scripted 0.5 selects a bonus of 70. Stars and the
// Starkeeper total therefore both rise by 105.
TEST_F(QuestManagerTest, ThreeQuestsCompleteDuringTheDrawPayTheBonusToo) {
    GameSession::SetCurrent(std::make_unique<GameSession>());
    GameSession::Current()->SetTurns(60);
    GameSession::Current()->LastArmySize = 20;
    ScriptedDraws::Install({7, 8, 41}, {0.5});  // Ids 9, 10, 44
    const int before = Stars();

    QuestManager::Instance().Update();

    EXPECT_EQ(QuestManager::Instance().CompletedQuestsCount(), 3);
    EXPECT_EQ(Stars(), before + 10 + 15 + 10 + 70);
    EXPECT_EQ(achievements.Totals["Starkeeper"], 105);
    EXPECT_EQ(GameSession::Current()->CoinsFromQuests, 35) << "the bonus is not a quest's reward";
    EXPECT_EQ(panel.Notices.back(), "bonus 70");
}

// The limits are 0.1f, 0.3f and 0.55f widened to double, and a draw must lie below a limit to get
// its bonus. Widened, 0.1f is slightly more than the double 0.1, so a draw of 0.1 still gives 100,
// while a draw equal to the widened value gives 85.
TEST_F(QuestManagerTest, TheBonusBoundsAreTheSinglePrecisionValuesComparedAsDoubles) {
    const std::vector<std::pair<double, int>> cases = {
        {0.0, 100},
        {0.1, 100},
        {0.10000000149011612, 85},
        {0.3, 85},
        {std::nextafter(0.30000001192092896, 0.0), 85},
        {0.30000001192092896, 70},
        {0.55, 70},
        {0.550000011920929, 50},
        {0.9999, 50},
    };
    for (const auto& [draw, bonus] : cases) {
        SCOPED_TRACE("draw " + std::to_string(draw));
        // A new player starts without the jails and stars of the round before, so the rounds do
        // not influence each other.
        Player::SetRealPlayer(std::make_unique<Player>());
        panel.Notices.clear();
        ScriptedDraws::Install({}, {draw});
        QuestManager manager(clock);
        // Two slots are complete beforehand, so the ten jails that finish Id 17 in slot 2 make the
        // third completion and trigger the bonus draw.
        manager.Quests = {Holding(24, true), Holding(25, true), Holding(17)};
        const int before = Stars();

        Player::RealPlayer().SetTotalJails(10);
        manager.CheckQuests();

        EXPECT_EQ(Stars(), before + 10 + bonus);
        EXPECT_EQ(panel.Notices, (std::vector<std::string>{"completed 2", "bonus " + std::to_string(bonus)}));
    }
}

// With no doubles scripted, a bonus draw throws, so one made after the first or second completion
// would stop the test. Id 17 stays open because the jail count is left alone.
TEST_F(QuestManagerTest, TheBonusComesOnlyWithTheThirdCompletion) {
    ScriptedDraws::Install({});  // no double may be drawn
    QuestManager manager(clock);
    manager.Quests = {Holding(24), Holding(25), Holding(17)};
    Player::RealPlayer().SetYesAnswers(30);
    Player::RealPlayer().SetNoAnswers(30);
    manager.CheckQuests();
    EXPECT_EQ(manager.CompletedQuestsCount(), 2);
    EXPECT_EQ(panel.Notices, (std::vector<std::string>{"completed 0", "completed 1"}));
    manager.CheckQuests();
    EXPECT_EQ(panel.Notices.size(), 2u) << "a completed quest completes once";
}

TEST_F(QuestManagerTest, RefreshRetakesTheStartOnlyForQuestsCountedSinceOpening) {
    Player& player = Player::RealPlayer();
    player.SetCataclysms(5);
    player.SetPlagues(5);
    // The second 29 repeats a held row and is dropped, so four draws fill three slots.
    ScriptedDraws::Install({29, 30, 29, 22});  // Ids 31 (since opening), 32, then 24
    QuestManager& manager = QuestManager::Instance();
    manager.Update();
    ASSERT_EQ(Ids(manager), (std::vector<int>{31, 32, 24}));
    EXPECT_EQ(manager.Quests[0]->StartingValue, 5);

    player.SetCataclysms(7);
    player.SetPlagues(7);
    // Slot 0 takes 7 as its new start and shows 7 - 7 = 0. Slot 1 keeps its start of 5 and still
    // shows 0, although 7 - 5 = 2, until CheckQuests measures it.
    manager.RefreshQuests();
    EXPECT_EQ(manager.Quests[0]->StartingValue, 7);
    EXPECT_EQ(manager.Quests[0]->CurrentValue, 0);
    EXPECT_EQ(manager.Quests[1]->StartingValue, 5);
    EXPECT_EQ(manager.Quests[1]->CurrentValue, 0) << "refresh does not check the others";

    // Progress counts from the retaken start, so 10 - 7 = 3 completes the quest.
    player.SetCataclysms(10);
    manager.CheckQuests();
    ASSERT_TRUE(manager.Quests[0]->Completed);
    EXPECT_EQ(manager.Quests[1]->CurrentValue, 2);
    player.SetCataclysms(11);
    manager.RefreshQuests();
    EXPECT_TRUE(manager.Quests[0]->Completed);
    EXPECT_EQ(manager.Quests[0]->CurrentValue, 3) << "a completed quest is not measured again";
}

// Progress is the statistic minus its start with no floor at zero: 40 - 100 = -60.
TEST_F(QuestManagerTest, AStatisticBelowItsStartShowsNegativeProgressAndStaysOpen) {
    Player::RealPlayer().SetTotalMoneyIncome(100);
    ScriptedDraws::Install({5, 22, 23});
    QuestManager& manager = QuestManager::Instance();
    manager.Update();
    Player::RealPlayer().SetTotalMoneyIncome(40);
    manager.CheckQuests();
    EXPECT_EQ(manager.Quests[0]->CurrentValue, -60);
    EXPECT_FALSE(manager.Quests[0]->Completed);
}

// A quest that completes before the manager's first frame pays: the manager listens from its
// creation on.
TEST_F(QuestManagerTest, AQuestCompletedBeforeTheFirstFramePays) {
    // Id 24 (yes answers, 30) at 29 of 30, drawn today.
    const auto bytes = Bytes()
                           .Int64(Midnight(14).Ticks())
                           .Int32(12)
                           .Byte(1).Byte(0).Int32(1).Int32(29).Int32(30).Int32(24)
                           .Byte(1).Byte(0).Int32(0).Int32(0).Int32(30).Int32(25)
                           .Byte(1).Byte(0).Int32(0).Int32(0).Int32(10).Int32(17)
                           .data;
    // The file has to exist before the first Instance call, which creates the manager from it. The
    // stored start of 1 turns 31 yes answers into 30, exactly the target.
    WriteFile(bytes);
    Player::RealPlayer().SetYesAnswers(31);
    const int before = Stars();

    QuestManager::Instance().CheckQuests();

    EXPECT_EQ(Stars(), before + 10);
    EXPECT_EQ(panel.Notices, (std::vector<std::string>{"completed 0"}));
}

// Completions travel over the shared event bus, so a manager also hears of quests outside its
// slots. It has to compare the quest with the ones it holds before it pays; here three completed
// quests are held, so a mistaken match could bring the bonus as well.
TEST_F(QuestManagerTest, AQuestTheManagerDoesNotHoldPaysNothing) {
    QuestManager manager(clock);
    manager.Quests = {Holding(24, true), Holding(25, true), Holding(17, true)};
    {
        // If it were still subscribed after its destruction, the completion below would call into
        // a dead object.
        QuestManager gone(clock);  // listens, then stops listening when it goes
    }
    const int before = Stars();
    Quest stranger(*QuestsLibrary::FindData(40));
    stranger.Preset();  // target 3 of regions given up
    Player::RealPlayer().SetRegionsLeaved(3);
    // Measures the quest directly, with no manager involved, and completes it at 3 of 3.
    stranger.Target();
    ASSERT_TRUE(stranger.Completed);
    EXPECT_EQ(Stars(), before);
    EXPECT_TRUE(panel.Notices.empty());
}

}  // namespace
}  // namespace Alpha::Testing
