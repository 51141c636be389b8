// The scenario comic's timing: the first slide after a second, slides of 8 s without voice,
// taps that cut the wait short, and an end that comes once whatever is pressed after it.

#include "core/session/Scenario.hpp"
#include "quests/ScenarioComix.hpp"
#include "tests/quests/QuestScreenTest.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

namespace Alpha::Testing {
namespace {

class ScenarioComixTest : public QuestScreenTest {
protected:
    // The scenario and the counter are members of the fixture, so they last as long as the test;
    // the callback counts every end, which lets a test notice a second one.
    ScenarioComix& Start(int slides) {
        scenario.Id = 0;
        scenario.ComixLength = slides;
        return ScenarioComix::Show(scenario, [this] { ++ended; });
    }
    // A tap in the middle of the screen is enough to advance the comic.
    void TapCaption() { Tap(Help::ScreenCenter()); }
    std::string Caption(ScenarioComix& comix) {
        return comix.Object().FindChild("Text")->GetComponent<KText>()->Text();
    }

    Scenario scenario;
    int ended = 0;
};

TEST_F(ScenarioComixTest, WithoutSlidesItEndsOneSecondAfterItIsShown) {
    ScenarioComix& comix = Start(0);
    EXPECT_EQ(comix.Object().Name(), "Comix");
    // Three frames are still short of the first second and five are past it, which fits a frame of
    // a quarter second.
    Frames(3);
    EXPECT_EQ(ended, 0);
    Frames(2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(comix.Steps(), 0);
    EXPECT_FALSE(comix.Waiting());
}

TEST_F(ScenarioComixTest, EachSlideWithoutVoiceStaysEightSecondsAndPilesUp) {
    ScenarioComix& comix = Start(3);
    Frames(4);
    EXPECT_EQ(comix.Steps(), 1);
    EXPECT_NE(comix.Object().FindChild("0/Img"), nullptr);
    // At that rate the first slide appears at frame 4 and its 8 seconds last until frame 36: frame
    // 35 still shows one step, frame 37 shows two.
    Frames(31);
    EXPECT_EQ(comix.Steps(), 1);
    Frames(2);
    EXPECT_EQ(comix.Steps(), 2);
    // Slide objects are named by their index, and the earlier one stays under the new one.
    EXPECT_NE(comix.Object().FindChild("0"), nullptr);
    // The caption fades out before it changes.
    Frames(2);
    EXPECT_EQ(Caption(comix), "But empires are like ice: every faction in every region is waiting for it to crack.");
    // Each later slide gets a smaller z, which keeps the pile in order.
    EXPECT_LT(comix.Object().FindChild("1")->transform().Position().z,
              comix.Object().FindChild("0")->transform().Position().z);
}

TEST_F(ScenarioComixTest, ATapDuringTheFirstSecondShowsTheFirstSlideAtOnce) {
    ScenarioComix& comix = Start(3);
    Frames(1);
    TapCaption();
    EXPECT_EQ(comix.Steps(), 1);
    EXPECT_TRUE(comix.Waiting());
}

TEST_F(ScenarioComixTest, TheEndComesOnceWhateverIsPressedAfterIt) {
    ScenarioComix& comix = Start(1);
    // The first tap brings up the only slide and the second ends the comic.
    TapCaption();
    TapCaption();
    EXPECT_EQ(ended, 1);
    TapCaption();
    comix.Skip();
    comix.Skip();
    // Forty frames outlast a slide's whole wait, so a timer still running would show as a second
    // end.
    Frames(40);
    EXPECT_EQ(ended, 1);
}

TEST_F(ScenarioComixTest, SkipEndsAtOnceAndOnlyOnce) {
    ScenarioComix& comix = Start(4);
    Frames(5);
    comix.Skip();
    EXPECT_EQ(ended, 1);
    comix.Skip();
    Frames(40);
    EXPECT_EQ(ended, 1);
    // Skipping ends the comic without stepping through the remaining three slides.
    EXPECT_EQ(comix.Steps(), 1);
}

TEST_F(ScenarioComixTest, ItHidesTheQuestButton) {
    QuestControl::Instance().ShowButton(false);
    Start(1);
    Frames(3);
    EXPECT_FALSE(QuestControl::Instance().ButtonVisible());
}

}  // namespace
}  // namespace Alpha::Testing
