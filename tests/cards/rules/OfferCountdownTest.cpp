/*
 * Steps the offer clock by hand and checks which whole seconds it reports and when it times out.
 * Reports() turns the ticks into one list, with the seconds ahead of a timeout from the same tick.
 */
#include "cards/rules/OfferCountdown.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace Alpha {
namespace {

// Steps of a quarter second; the reports as seconds, -1 for the timeout.
std::vector<int> Reports(OfferCountdown& countdown, int steps) {
    std::vector<int> reports;
    for (int i = 0; i < steps; ++i) {
        const OfferCountdown::Tick tick = countdown.Step(0.25f);
        if (tick.Seconds) {
            reports.push_back(*tick.Seconds);
        }
        if (tick.Timeout) {
            reports.push_back(-1);
        }
    }
    return reports;
}

TEST(OfferCountdownTest, ThreeSecondsReportTwoOneZeroAndOneTimeout) {
    OfferCountdown countdown;
    countdown.SetTime(3);
    // Twenty steps make five seconds, well past the end. The first step already leaves 2.75, so 3
    // is never reported.
    EXPECT_EQ(Reports(countdown, 20), (std::vector<int>{2, 1, 0, -1}));
    EXPECT_FLOAT_EQ(countdown.Time(), 0);
}

TEST(OfferCountdownTest, TheFirstStepReportsTheWholeSecondsLeft) {
    OfferCountdown countdown;
    countdown.SetTime(10.5f);
    // 10.5 less one step of 0.25 leaves 10.25, reported as 10.
    EXPECT_EQ(Reports(countdown, 1), std::vector<int>{10});
}

TEST(OfferCountdownTest, NoTimeNeverReportsAndAPauseHoldsTheClock) {
    OfferCountdown none;
    // A negative time is stored as zero, which counts as no offer time and not as a timeout.
    none.SetTime(-4);
    EXPECT_FLOAT_EQ(none.Time(), 0);
    EXPECT_TRUE(Reports(none, 20).empty());

    OfferCountdown paused;
    paused.SetTime(2);
    paused.SetPaused(true);
    EXPECT_TRUE(Reports(paused, 20).empty());
    EXPECT_FLOAT_EQ(paused.Time(), 2);
    paused.SetPaused(false);
    paused.Clear();
    EXPECT_TRUE(Reports(paused, 20).empty()) << "an accepted offer does not count down again";
}

}  // namespace
}  // namespace Alpha
