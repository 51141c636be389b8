// The panel's parts: the counter's short numbers, the rows' three states, the star bar and
// the bonus splash.

#include "quests/QuestControlBar.hpp"
#include "quests/QuestControlItem.hpp"
#include "quests/QuestControlSplash.hpp"
#include "tests/quests/QuestScreenTest.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <string>

namespace Alpha::Testing {
namespace {

// The division drops the remainder towards zero, so 1500 gives 1K and -1500 gives -1K, and 999999
// stays at 999K instead of rounding up to 1KK. INT_MIN is there because its absolute value does
// not fit an int: negating it first would overflow, while dividing it by 1000000 gives -2147.
TEST(FormatIntValueTest, ThousandsBecomeKAndMillionsKK) {
    const struct {
        int value;
        const char* text;
    } cases[] = {{0, "0"},          {999, "999"},     {-999, "-999"},         {1000, "1K"},
                 {1500, "1K"},      {-1000, "-1K"},   {-1500, "-1K"},         {999999, "999K"},
                 {1000000, "1KK"},  {20000000, "20KK"}, {2000000000, "2000KK"}, {INT_MIN, "-2147KK"}};
    for (const auto& row : cases) {
        EXPECT_EQ(QuestControlItem::FormatIntValue(row.value), row.text) << row.value;
    }
}

// Tests prepare the quest with Give and Complete first and build the row afterwards, so the row's
// Load finds the state it has to show.
class QuestRowsTest : public QuestScreenTest {
protected:
    // Makes a row of 450 x 150, the size from which the expected positions in these tests are
    // worked out.
    QuestControlItem& Row(int slot) {
        auto& row = Make<QuestControlItem>("Item");
        row.Load({450, 150}, slot);
        return row;
    }
    // The part may be a path through nested children, such as rewardBack/rewardText. It must exist
    // and carry a KText, since neither lookup is checked.
    static std::string TextOf(QuestControlItem& row, const char* part) {
        return row.Object().FindChild(part)->GetComponent<KText>()->Text();
    }
    static bool Shown(QuestControlItem& row, const char* part) { return row.Object().FindChild(part)->ActiveSelf(); }
};

TEST_F(QuestRowsTest, AnOpenQuestShowsItsProgressAndRewardInPlace) {
    Give(0, 1500, 25);
    statistics[0] = 999;
    // The check copies the statistic into the quest's current value, so it has to run before the
    // row is loaded. Both numbers are then shortened separately, which makes 999 of 1500 read 999
    // / 1K.
    QuestManager::Instance().CheckQuests();
    QuestControlItem& row = Row(0);
    EXPECT_EQ(TextOf(row, "counterText"), "999 / 1K");
    EXPECT_EQ(TextOf(row, "rewardBack/rewardText"), "25");
    EXPECT_FALSE(Shown(row, "CompletedBack"));
    EXPECT_EQ(row.Object().FindChild("Back")->GetComponent<KSlicedSprite>()->Color(), platform::Color::White());
    const platform::Vector3 reward = row.Object().FindChild("rewardBack")->transform().LocalPosition();
    EXPECT_FLOAT_EQ(reward.x, 170);
    EXPECT_FLOAT_EQ(reward.y, -40);
    const platform::Vector3 counter = row.Object().FindChild("counterText")->transform().LocalPosition();
    EXPECT_FLOAT_EQ(counter.x, -165);
    EXPECT_FLOAT_EQ(counter.y, -42);
}

TEST_F(QuestRowsTest, ACompletedQuestShowsTheStampInItsCorner) {
    Give(2, 5);
    Complete(2);
    QuestControlItem& row = Row(2);
    EXPECT_TRUE(Shown(row, "CompletedBack"));
    EXPECT_FALSE(Shown(row, "counterText"));
    EXPECT_FALSE(Shown(row, "rewardBack"));
    EXPECT_EQ(TextOf(row, "CompletedBack/CompletedText"), "DONE");
    auto* stamp = row.Object().FindChild("CompletedBack")->GetComponent<KSlicedSprite>();
    const float width = stamp->Size().x;
    // Positions count from the row's centre, so the right edge is at 225 and the stamp's own right
    // edge ends 20 before it. A stamp 100 wide would sit at 175 - 20 = 155.
    EXPECT_FLOAT_EQ(stamp->transform().LocalPosition().x, (450 - width) / 2 - 20);
    // For a stamp 40 high this is -55 + 20 = -35, which leaves 20 between its lower edge and the
    // row's at -75.
    EXPECT_FLOAT_EQ(stamp->transform().LocalPosition().y, (40.0f - 150) / 2 + 20);
}

TEST_F(QuestRowsTest, TheStampLandsAfterItsDelay) {
    Give(0, 5);
    Complete(0);
    QuestControlItem& row = Row(0);
    auto* stamp = row.Object().FindChild("CompletedBack")->GetComponent<KSlicedSprite>();
    // The stamp starts at once as transparent and double size, and stays so for the delay of 0.5
    // s. One frame of 0.25 s is still inside the delay; five frames make 1.25 s, by which time it
    // is opaque and at normal size.
    row.RunCompletedAnimation(0.5f);
    EXPECT_FLOAT_EQ(stamp->Color().a, 0);
    EXPECT_FLOAT_EQ(stamp->Scale().x, 2);
    Frames(1);
    EXPECT_FLOAT_EQ(stamp->Color().a, 0);
    Frames(4);
    EXPECT_FLOAT_EQ(stamp->Color().a, 1);
    EXPECT_FLOAT_EQ(stamp->Scale().x, 1);
}

TEST_F(QuestRowsTest, TheSameStarCountTwiceChangesNothingAndANewDayBringsTheChestBack) {
    auto& bar = Make<QuestControlBar>("bar");
    bar.Load({450, 100});
    bar.SetStarsCount(3);
    Frames(3);
    EXPECT_FLOAT_EQ(bar.Stars()[2].Body->Color().a, 1);
    // The position and the chest scale are changed by hand to leave traces: a repeated count of 3
    // must return without touching them, while the count of 0 must put them back.
    bar.transform().SetLocalPosition({60, 0, 0});
    bar.Chest()->SetScale({6, 6, 6});
    bar.SetStarsCount(3);
    EXPECT_FLOAT_EQ(bar.transform().LocalPosition().x, 60);

    bar.SetStarsCount(0);
    Frames(3);
    EXPECT_FLOAT_EQ(bar.transform().LocalPosition().x, 0);
    EXPECT_FLOAT_EQ(bar.Chest()->Scale().x, 1);
    EXPECT_EQ(bar.Chest()->Color(), platform::Color::White());
    EXPECT_TRUE(bar.Timer()->Object().ActiveSelf());
    // The stars go back to transparent and double size, the state from which they can land again.
    for (const auto& star : bar.Stars()) {
        EXPECT_FLOAT_EQ(star.Body->Color().a, 0);
        EXPECT_FLOAT_EQ(star.Body->Scale().x, 2);
    }
}

// The text is read straight after Load with no frame in between, so the clock must be set first
// and Load itself must fill the timer.
TEST_F(QuestRowsTest, TheTimerCountsDownToFourInTheMorning) {
    clock.Set(At(14, 20, 54, 51));
    auto& bar = Make<QuestControlBar>("bar");
    bar.Load({450, 100});
    EXPECT_EQ(bar.Timer()->Text(), "7:05:09");
}

// The places are random, so the test checks the forbidden rectangle and not fixed positions. A
// coin exactly on its edge, for example at x = 200, is allowed.
TEST_F(QuestRowsTest, ABonusOfFiftyStarsScattersFiftyCoinsOutsideTheCentre) {
    auto& splash = Make<QuestControlSplash>("splash");
    splash.Load(50);
    ASSERT_EQ(splash.Coins().size(), 50u);
    for (const KSprite* coin : splash.Coins()) {
        const platform::Vector3 at = coin->transform().LocalPosition();
        EXPECT_FALSE(at.x > -200 && at.x < 200 && at.y > -100 && at.y < 100) << at.x << ", " << at.y;
    }
}

TEST_F(QuestRowsTest, ACoinThatKeepsLandingInTheCentreStopsAfterItsTriesAtTheLastPlace) {
    std::deque<int> draws;
    // A try takes two draws, x and y, so these zeros use up all tries but the last one, each
    // landing on the centre.
    for (int i = 0; i < 2 * QuestControlSplash::MAX_PLACEMENT_TRIES - 2; ++i) {
        draws.push_back(0);
    }
    // The last try, at (7, -3), is inside the centre too. It is kept because the tries are used
    // up, and it differs from (0, 0) to show that the last place counts.
    draws.push_back(7);
    draws.push_back(-3);
    ScriptedDraws::Install(draws);
    auto& splash = Make<QuestControlSplash>("splash");
    splash.Load(1);
    const platform::Vector3 at = splash.Coins().front()->transform().LocalPosition();
    EXPECT_FLOAT_EQ(at.x, 7);
    EXPECT_FLOAT_EQ(at.y, -3);
}

TEST_F(QuestRowsTest, TheSplashStaysFullyVisibleForItsWaitThenRemovesItselfAndCallsBack) {
    auto& splash = Make<QuestControlSplash>("splash");
    splash.Load(50);
    bool done = false;
    // The splash destroys itself at the end, so the plain reference must not be used after that;
    // the weak handle can still be asked.
    platform::WeakHandle<QuestControlSplash> handle(splash);
    splash.Show({}, {320, 1136, 0}, [&done] { done = true; });
    // Actions run from the frame after they start: 0.5 s in, then 0.5 + 0.7 s of wait,
    // then 0.5 s out.
    Frames(3);
    EXPECT_FLOAT_EQ(splash.Color().a, 1);
    // Seven frames have passed, of which six count: 1.5 s, still short of the 1.7 s at which the
    // fade out begins. After four more it is 2.5 s, past the end at 2.2 s.
    Frames(4);
    EXPECT_FLOAT_EQ(splash.Color().a, 1);
    EXPECT_FALSE(done);
    Frames(4);
    EXPECT_TRUE(done);
    EXPECT_EQ(handle.Get(), nullptr);
}

}  // namespace
}  // namespace Alpha::Testing
