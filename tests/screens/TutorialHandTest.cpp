/*
 * Checks the pointing hand and the talk cloud on their own, without the presenter that normally
 * shows them. The hand is reached through static calls that keep one registered instance, while a
 * replaced hand may live on for a moment as it shrinks. The cloud is built around content that is
 * already loaded, takes its size from it and becomes its parent. Both are driven by simulated
 * time, with checks placed just before and just after the end of an animation.
 */
#include "core/LangLibrary.hpp"
#include "platform/engine/Bounds.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/errors.hpp"
#include "platform/sprites/BaseSprite.hpp"
#include "screens/shell/TalkCloud.hpp"
#include "screens/shell/TutorialHand.hpp"
#include "tests/screens/TutorialTestSupport.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace Alpha::test {
namespace {

// Tells the one registered hand from the hands that exist in the scenes, since the two differ
// while an old hand shrinks away.
class TutorialHandTest : public TutorialTest {
protected:
    // Counts hands in the scene, including one that Instance() no longer returns.
    static int Hands() {
        return static_cast<int>(platform::Engine::Get().Scenes().FindObjectsOfType<TutorialHand>().size());
    }
    static float Scale(const TutorialHand& hand) { return hand.transform().LocalScale().x; }
};

TEST_F(TutorialHandTest, ANewHandReplacesTheOldOneWhichShrinksAwayOnItsOwn) {
    TutorialHand::ShowHand({100, 100, 0}, 0, false);
    TutorialHand* first = TutorialHand::Instance();
    Wait(1.0f);
    // Registration moves to the new hand at once, so the two overlap for less than 0.6 s while the
    // first one shrinks.
    TutorialHand::ShowHand({300, 300, 0}, 0, true);
    TutorialHand* second = TutorialHand::Instance();
    EXPECT_NE(second, first);
    EXPECT_EQ(Hands(), 2) << "the old hand is still shrinking";
    Wait(0.6f);
    EXPECT_EQ(Hands(), 1);
    EXPECT_EQ(TutorialHand::Instance(), second);
    TutorialHand::DestroyHand();
    // DestroyHand clears the registration immediately, but the object itself is only gone after
    // its shrink, which the count below waits for.
    EXPECT_EQ(TutorialHand::Instance(), nullptr);
    Wait(0.6f);
    EXPECT_EQ(Hands(), 0);
}

// The hand points up, standing below its point, and a flipped one down from above: the
// lessons put a flipped hand above what it shows and an unflipped one below (a counter in
// the top panel, a party card from under the party row), so the fingertip lies just beyond
// the point and the hand's body on the near side of it.
TEST_F(TutorialHandTest, TheFingertipIsJustBeyondThePointAndTheHandBelowItUnlessFlipped) {
    for (const bool flip : {false, true}) {
        TutorialHand::ShowHand({200, 400, 0}, 0, flip);
        Wait(0.5f);
        const TutorialHand& hand = *TutorialHand::Instance();
        const platform::Bounds bounds = hand.Sprite()->GetBounds();
        const float height = bounds.size.y;
        ASSERT_GT(height, 50.0f) << "the hand's art is drawn";
        // Both lengths are measured from the hand's point at y 0, along the direction it points
        // in. Unflipped, a sprite reaching from -80 to 20 gives tip 20 and wrist 80; flipped, it
        // reaches from -20 to 80 and the swapped signs give the same two numbers.
        const float tip = flip ? -bounds.Min().y : bounds.Max().y;
        const float wrist = flip ? bounds.Max().y : -bounds.Min().y;
        EXPECT_GT(tip, 0.0f) << flip;
        EXPECT_LT(tip, 0.4f * height) << flip;
        EXPECT_GT(wrist, 0.6f * height) << flip;
    }
}

TEST_F(TutorialHandTest, AnUnflippedHandBobsDownFirstAFlippedOneUp) {
    for (const bool flip : {false, true}) {
        TutorialHand::ShowHand({200, 400, 0}, 0, flip);
        TutorialHand& hand = *TutorialHand::Instance();
        // Growth is over by now and the hand is in its first bob, so its y shows which way it set
        // off from 400.
        Wait(0.8f);
        const float y = hand.transform().Position().y;
        EXPECT_EQ(flip ? y > 400.0f : y < 400.0f, true) << flip;
        EXPECT_EQ(hand.Sprite()->Scale().y, flip ? -1.0f : 1.0f);
    }
}

// Three bobs: the hand grows, bobs, shrinks to nothing and stays registered.
TEST_F(TutorialHandTest, ACountedBobEndsInvisibleButRegistered) {
    TutorialHand::ShowHand({200, 400, 0}, 3, false);
    TutorialHand& hand = *TutorialHand::Instance();
    Wait(0.7f);
    EXPECT_FLOAT_EQ(Scale(hand), 1.0f) << "grown, bobbing";
    // Brings the total to 4.5 s, enough for the growth, three bobs and the final shrink. The y of
    // 400 below shows that the bobs end where they began.
    Wait(3.8f);
    EXPECT_FLOAT_EQ(Scale(hand), 0.0f);
    EXPECT_FLOAT_EQ(hand.transform().Position().y, 400.0f);
    EXPECT_EQ(TutorialHand::Instance(), &hand);
    EXPECT_EQ(Hands(), 1);
}

// With a start and an end point the hand glides between them instead of bobbing. It starts
// transparent, fades in on the way and fades out after arriving.
TEST_F(TutorialHandTest, AGlidingHandPassesTheGivenTimesAndEndsTransparent) {
    TutorialHand::ShowHand({100, 100, 7}, {300, 500, 7}, 1, false);
    TutorialHand& hand = *TutorialHand::Instance();
    EXPECT_EQ(hand.Color().a, 0.0f);
    // The z of 7 in both points is dropped: only x and y of the path are used.
    EXPECT_EQ(hand.transform().Position().z, 0.0f);
    Wait(1.3f);
    EXPECT_NEAR(hand.transform().Position().x, 300.0f, 0.01f);
    EXPECT_GT(hand.Color().a, 0.5f);
    Wait(1.2f);
    EXPECT_EQ(hand.Color().a, 0.0f);
    // With a count of 1 the hand must rest at the end point; a repeat would take it back towards x
    // 100.
    Wait(3.0f);
    EXPECT_EQ(hand.transform().Position().x, 300.0f) << "one pass only";
    EXPECT_EQ(TutorialHand::Instance(), &hand);
}

// A hand added as a bare component has no point to show, so the plain Load() throws; ShowHand is
// the way to make one.
TEST_F(TutorialHandTest, LoadingWithoutATargetIsRefused) {
    TutorialHand& hand = platform::SceneObject::Create("Hand").AddComponent<TutorialHand>();
    EXPECT_THROW(hand.Load(), platform::NotSupportedError);
}

// Builds clouds around real text labels, because the layout under test depends on the measured
// size of the content.
class TalkCloudTest : public TutorialTest {
protected:
    // The label is loaded before it is returned, after its font, size and text are set, so that
    // its Size() is ready when a cloud is laid out around it.
    KText& Content(const char* text) {
        KText& label = platform::SceneObject::Create("Text").AddComponent<KText>();
        label.FontPath = "Fonts/MyriadPro";
        label.SetFontSize(30);
        label.SetText(text);
        label.Load();
        return label;
    }
    // The content starts as an object of its own and is moved under the cloud by Create, so the
    // caller must not expect it to keep its old parent.
    TalkCloud& Cloud(KGUI& content, bool thin, platform::SpriteAnchor anchor) {
        platform::SceneObject& parent = platform::SceneObject::Create("Parent");
        return TalkCloud::Create(parent, content, {300, 300, 0}, Atlases::Tutorial, "Cloud", Palette::Darkness, false,
                                 thin, anchor);
    }
};

// The margins come from the width u of a freshly loaded sliced sprite: 0.4 u at the sides
// and the top, 0.5 u at the bottom, 0.32 u for a thin cloud.
TEST_F(TalkCloudTest, TheMarginsFollowTheSpriteWidthAndTheThinBottomIsSmaller) {
    struct Case {
        bool thin;
        float bottom;
    };
    for (const Case c : {Case{false, 0.5f}, Case{true, 0.32f}}) {
        KText& text = Content("Long live the Regime");
        const platform::Vector2 size = text.Size();
        TalkCloud& cloud = Cloud(text, c.thin, platform::SpriteAnchor::LowerLeft);
        // The cloud is as wide as its text plus two side margins of BORDER times u, so u can be
        // worked back from it. With BORDER 0.4, a text 400 wide in a cloud 440 wide gives u = 40 /
        // 0.8 = 50.
        const float u = (cloud.Size().x - size.x) / (2 * TalkCloud::BORDER);
        const platform::Vector3 at = text.transform().LocalPosition();
        // The label's position is its centre, so half its size is taken off to get the left and
        // lower edges. With u 50 the left margin is 20, and the bottom one is 25, or 16 when thin,
        // plus the room for the next label.
        EXPECT_NEAR(at.x - size.x / 2, TalkCloud::BORDER * u, 0.01f);
        EXPECT_NEAR(at.y - size.y / 2, c.bottom * u + TalkCloud::NEXT_LABEL_ROOM, 0.01f) << c.thin;
        EXPECT_NEAR(cloud.Size().y, (TalkCloud::BORDER + c.bottom) * u + size.y + TalkCloud::NEXT_LABEL_ROOM, 0.01f);
        EXPECT_GE(at.y - size.y / 2, cloud.NextLabel->transform().LocalPosition().y)
            << "the text's last line stands above the \"tap to continue\" line";
        EXPECT_EQ(&text.Object().Parent()->transform(), &cloud.transform());
        EXPECT_EQ(cloud.NextLabel->Text(), LangLibrary::GetText(TalkCloud::NextLabelKey));
        EXPECT_NEAR(cloud.NextLabel->transform().LocalPosition().x, cloud.Size().x - 15.0f, 0.01f);
    }
}

TEST_F(TalkCloudTest, TheAnchorDecidesWhereTheContentSits) {
    KText& right = Content("right");
    TalkCloud& rightCloud = Cloud(right, false, platform::SpriteAnchor::LowerRight);
    EXPECT_LT(right.transform().LocalPosition().x, 0.0f) << "the cloud grows to the left";
    // With a right anchor the cloud's origin is its right edge, so the label's 15 unit inset is
    // counted from 0 and not from the width.
    EXPECT_EQ(rightCloud.NextLabel->transform().LocalPosition().x, -15.0f);
    KText& upper = Content("upper");
    // An odd position is set on purpose: for an upper anchor the cloud must not place the content
    // itself.
    upper.transform().SetLocalPosition({12, -34, -1});
    Cloud(upper, false, platform::SpriteAnchor::UpperLeft);
    EXPECT_EQ(upper.transform().LocalPosition(), (platform::Vector3{12, -34, -1})) << "left as the caller set it";
}

TEST_F(TalkCloudTest, ASecondDestroyIsIgnoredWithItsCallback) {
    TalkCloud& cloud = Cloud(Content("bye"), false, platform::SpriteAnchor::LowerLeft);
    // The cloud is destroyed during the test, so a weak handle is used to see that it has gone
    // without touching it.
    platform::WeakHandle<TalkCloud> handle(cloud);
    std::vector<int> calls;
    cloud.Destroy([&] { calls.push_back(1); }, 0.3f);
    // Had this call counted, its callback with no delay would have run when the shrink ended at
    // 0.4 s, and the list would not be empty at 0.5 s.
    cloud.Destroy([&] { calls.push_back(2); }, 0.0f);
    Wait(0.5f);
    EXPECT_TRUE(calls.empty()) << "0.4 s shrink, then the first call's 0.3 s";
    EXPECT_FALSE(Touch());
    Wait(0.4f);
    EXPECT_EQ(calls, std::vector<int>{1});
    EXPECT_TRUE(Touch());
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(TalkCloudTest, TouchIsOffFromTheStartOfAPopInToItsEnd) {
    TalkCloud& cloud = Cloud(Content("hello"), false, platform::SpriteAnchor::LowerLeft);
    int done = 0;
    cloud.AnimateIn([&] { ++done; });
    EXPECT_FALSE(Touch());
    // Only x and y start from zero; z stays 1 throughout the pop-in.
    EXPECT_EQ(cloud.transform().LocalScale(), (platform::Vector3{0, 0, 1}));
    Wait(0.4f);
    EXPECT_FALSE(Touch());
    EXPECT_EQ(done, 0);
    Wait(0.2f);
    EXPECT_TRUE(Touch());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(cloud.transform().LocalScale(), (platform::Vector3{1, 1, 1}));
}

// Covered by a full-screen view the hand is hidden; a new hand asked for meanwhile replaces
// it at once, as a hidden hand cannot shrink away.
TEST_F(TutorialHandTest, ACoveredHandHidesAndANewOneReplacesItAtOnce) {
    TutorialHand::ShowHand({200, 400, 0}, 0, false);
    // Good only until the next ShowHand, which removes the covered hand.
    TutorialHand* first = TutorialHand::Instance();
    Wait(0.6f);
    TutorialHand::SetCovered(true);
    EXPECT_FALSE(first->Object().ActiveSelf());
    TutorialHand::ShowHand({300, 300, 0}, 0, false);
    Wait(0.1f);
    EXPECT_EQ(Hands(), 1);
    // The replacement was asked for while hands were covered, and lifting the cover must leave it
    // active.
    TutorialHand::SetCovered(false);
    EXPECT_TRUE(TutorialHand::Instance()->Object().ActiveSelf());
}

}  // namespace
}  // namespace Alpha::test
