/*
 * Exercises the hint pager, a row of numbered texts with one dot per page that is turned by swipes
 * or by Switch. Pages wrap at both ends and a slide must finish before the next swipe counts, so
 * tests wait half a second between turns. A pager allowed to close fades out first, then calls
 * OnClose and removes its object.
 */
#include "platform/engine/SceneObject.hpp"
#include "platform/io/errors.hpp"
#include "screens/gameplay/HintControl.hpp"
#include "tests/support/ScreenFixture.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Alpha::test {
namespace {

// Makes pagers with short generated hints, so page numbers and texts are easy to predict.
class HintControlTest : public Testing::ScreenFixture {
protected:
    // Hints are numbered from 1 while ActiveHint() counts from 0, and the pager puts its own
    // number in front: index 2 reads "3. Hint 3".
    HintControl& Pager(bool canBeClosed, int count = 3) {
        std::vector<std::string> hints;
        for (int i = 1; i <= count; ++i) {
            hints.push_back("Hint " + std::to_string(i));
        }
        HintControl& pager = platform::SceneObject::Create("Hints").AddComponent<HintControl>();
        pager.transform().SetPosition({320, 568, 0});
        pager.Load(canBeClosed, hints);
        Frames(1);
        return pager;
    }
    // A horizontal swipe over the pager's text, `by` world units long.
    void Swipe(const HintControl& pager, float by) {
        // The swipe starts from the pager's centre, 40 units up, and stays level. The sign of the
        // length gives the direction: positive goes right to the previous page, negative goes left
        // to the next.
        const platform::Vector2 at = WorldOf(pager.Object());
        Pan({at.x, at.y + 40}, {at.x + by, at.y + 40});
    }
    static std::vector<std::string> DotSprites(const HintControl& pager) {
        std::vector<std::string> names;
        for (const KSprite* dot : pager.Dots()) {
            names.push_back(dot->SpriteName());
        }
        return names;
    }
};

TEST_F(HintControlTest, SwipesTurnOnePageEachAndWrapBothWays) {
    HintControl& pager = Pager(false);
    EXPECT_EQ(pager.Current()->Text(), "1. Hint 1");

    Swipe(pager, 200);  // right: the previous page, wrapping to the last
    Seconds(0.5f);
    EXPECT_EQ(pager.ActiveHint(), 2);
    EXPECT_EQ(pager.Current()->Text(), "3. Hint 3");
    EXPECT_EQ(DotSprites(pager), (std::vector<std::string>{"HintEmptyDot", "HintEmptyDot", "HintDot"}));

    Swipe(pager, -200);  // left: the next page, wrapping to the first
    Seconds(0.5f);
    EXPECT_EQ(pager.ActiveHint(), 0);
    Swipe(pager, -200);
    Seconds(0.5f);
    EXPECT_EQ(pager.ActiveHint(), 1);
    EXPECT_EQ(pager.Current()->Text(), "2. Hint 2");
}

TEST_F(HintControlTest, ASwipeWhileAPageSlidesDoesNothing) {
    HintControl& pager = Pager(false);
    // Switch(true) moves on to the next page, and the swipe arrives while that page still slides.
    // The index stays 1 and is not 2, so the swipe was dropped and not kept for later.
    pager.Switch(true);
    Swipe(pager, -200);
    EXPECT_EQ(pager.ActiveHint(), 1);
    Seconds(0.5f);
    Swipe(pager, -200);
    Seconds(0.5f);
    EXPECT_EQ(pager.ActiveHint(), 2);
}

TEST_F(HintControlTest, ShortSwipesTurnNothing) {
    HintControl& pager = Pager(false);
    // A drag of 12 units is too short to count as a swipe, so the page stays where it is.
    Swipe(pager, 12);
    Seconds(0.5f);
    EXPECT_EQ(pager.ActiveHint(), 0);
}

// With one hint the next page is the same page. The label that slides out is also the one that
// comes in, and it must end up active, not hidden as an outgoing page.
TEST_F(HintControlTest, OneHintSlidesItselfOutAndIn) {
    HintControl& pager = Pager(false, 1);
    pager.Switch(true);
    Seconds(0.5f);
    EXPECT_EQ(pager.ActiveHint(), 0);
    EXPECT_EQ(pager.Current()->Text(), "1. Hint 1");
    EXPECT_TRUE(pager.Current()->Object().ActiveSelf());
}

TEST_F(HintControlTest, TheCloseButtonFadesOutThenCallsOnCloseAndGoes) {
    HintControl& pager = Pager(true);
    int closed = 0;
    pager.OnClose = [&] { ++closed; };
    ASSERT_NE(pager.CloseButton(), nullptr);
    pager.CloseButton()->InvokePress();
    // Two frames are far shorter than the fade, so a callback run straight from the press would be
    // caught here.
    Frames(2);
    EXPECT_EQ(closed, 0) << "the fade runs first";
    Seconds(0.5f);
    EXPECT_EQ(closed, 1);
    // The pager has been destroyed by now, so it is looked up by name and the reference is left
    // alone.
    EXPECT_FALSE(Exists("Hints"));
}

TEST_F(HintControlTest, APagerThatCannotCloseHasNoCloseButton) {
    EXPECT_EQ(Pager(false).CloseButton(), nullptr);
}

TEST_F(HintControlTest, RefusesLoadWithoutTextsAndASize) {
    HintControl& pager = platform::SceneObject::Create("Hints").AddComponent<HintControl>();
    // Load without arguments has no hints to show, and the pager takes no size from outside; both
    // calls throw instead of being silently ignored.
    EXPECT_THROW(pager.Load(), platform::NotSupportedError);
    EXPECT_THROW(pager.SetSize({1, 1}), platform::NotImplementedError);
}

}  // namespace
}  // namespace Alpha::test
