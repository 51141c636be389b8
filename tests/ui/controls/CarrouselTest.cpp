/*
 * Moves carousels and list boxes with taps, swipes and the wheel, and checks where the items rest
 * and which one is selected. Carousel builds a row and records its selection reports in the
 * fixture's shared list; Drag and Release then play a swipe, and Settle or FramesUntilRest lets
 * the motion finish. The frame time is part of the input, since glides and momentum advance per
 * frame, so tests set it before the step they examine. The list box tests reuse the same helpers
 * on a vertical list that stops at its ends instead of wrapping.
 */
#include "platform/engine/destroy.hpp"
#include "tests/ui/controls/ButtonTestSupport.hpp"
#include "ui/controls/CarrouselListBox.hpp"
#include "ui/controls/CarrouselMenu.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace Alpha::test {
namespace {

using platform::Vector2;
using platform::Vector3;

// Carousels at the screen's centre driven by mouse swipes and clicks through the root
// camera (one screen pixel is one world unit).
class CarrouselTest : public ButtonTest {
protected:
    // Builds the items first and hands them over together, then runs one frame so that the start
    // handler has passed before the test begins. Selections may be reported during that frame,
    // which is why tests that count them clear the list first.
    template <class T = CarrouselMenu>
    T& Carousel(int items, ScrollOrientation orientation = ScrollOrientation::Horizontal) {
        T& carousel = Make<T>("Carousel");
        carousel.transform().SetPosition(Centre3());
        carousel.SetOrientation(orientation);
        std::vector<KGUI*> childs;
        for (int i = 0; i < items; ++i) {
            childs.push_back(&Make<KGUI>("Item" + std::to_string(i)));
        }
        carousel.AddChilds(childs);
        // The handler writes to the fixture, so several carousels made in one test share one list.
        carousel.SelectedChanged.Add([this](KGUI& item, int index) { selections.emplace_back(&item, index); });
        Frames(1);
        return carousel;
    }

    // In item order, not in order of place: a wrapped item keeps its index in the result.
    static std::vector<float> Positions(const CarrouselMenu& carousel) {
        std::vector<float> positions;
        for (int i = 0; i < carousel.Count(); ++i) {
            positions.push_back(carousel.PositionAt(i));
        }
        return positions;
    }

    // Down, past the pan's threshold (the carousel ignores that part), then `moves` more
    // steps of `step` each, one frame apart; the finger stays down.
    void Drag(Vector2 step, int moves = 1) {
        Vector2 at = Centre();
        Down(at);
        // Scales the step so that its longer axis covers 20 pixels: {-30, 0} becomes {-20, 0}. The
        // step must not be zero, because it is also the divisor.
        at = at + step * (20.0f / std::max(std::abs(step.x), std::abs(step.y)));
        Mouse().Moved(at);
        Frames(1);
        for (int i = 0; i < moves; ++i) {
            at = at + step;
            Mouse().Moved(at);
            Frames(1);
        }
        // Release lifts the finger at this point, so that lifting it adds no movement of its own.
        _fingerAt = at;
    }
    void Release() { Up(_fingerAt); }
    // The new length stays in force for later frames, including those run by Drag and Settle.
    void FrameTime(float seconds) { engine.Time().SetFixedStep(seconds); }
    // Six seconds in frames of 0.02 s: long enough for any flick's momentum and its glide.
    void Settle() {
        FrameTime(0.02f);
        Frames(300);
    }
    static void ExpectPositions(const CarrouselMenu& carousel, const std::vector<float>& expected) {
        // Stops this helper before it indexes past the shorter of the two; the calling test
        // carries on after the failure.
        ASSERT_EQ(carousel.Count(), static_cast<int>(expected.size()));
        for (int i = 0; i < carousel.Count(); ++i) {
            EXPECT_NEAR(carousel.PositionAt(i), expected[static_cast<std::size_t>(i)], 1e-3f) << "item " << i;
        }
    }
    // Frames until no glide runs (at most `limit`).
    int FramesUntilRest(const CarrouselMenu& carousel, int limit = 400) {
        // Returns the limit when the glide is still running, so callers go on to check the
        // selection or the position themselves.
        int frames = 0;
        while (carousel.IsGliding() && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }

    // Offsets from the centre for taps: the right half leads to the next item and the left half to
    // the previous one.
    static constexpr Vector2 RightHalf{100, 0};
    static constexpr Vector2 LeftHalf{-100, 0};

    std::vector<std::pair<KGUI*, int>> selections;

private:
    Vector2 _fingerAt;
};

TEST_F(CarrouselTest, FiveItemsWrapTheFifthToMinusOneStep) {
    CarrouselMenu& carousel = Carousel(5);
    selections.clear();
    carousel.SetSelection(0);
    // Item 4 would lie at 400, beyond the limit of 300, so it moves back by the ring's length of
    // 500 to -100. Item 3 lies exactly on the limit and is left there.
    EXPECT_EQ(Positions(carousel), (std::vector<float>{0, 100, 200, 300, -100}))
        << "the limit is 3 steps; an offset of exactly 3 steps stays";
    ASSERT_EQ(selections.size(), 1u) << "reported once, although item 0 was already selected";
    EXPECT_EQ(selections[0], std::make_pair(&carousel.Item(0), 0));

    const KGUI& neighbour = carousel.Item(1);
    // One step from the centre an item lies 0.1 deeper, is drawn at 0.9 of its size and keeps 0.1
    // of its alpha.
    EXPECT_EQ(neighbour.transform().LocalPosition(), Vector3(100, 0, 0.1f));
    EXPECT_FLOAT_EQ(neighbour.transform().LocalScale().x, 0.9f);
    EXPECT_NEAR(neighbour.Color().a, 0.1f, 1e-6f);
    EXPECT_EQ(carousel.Size(), Vector2(640, 1136)) << "the touch area is the visible screen";
}

TEST_F(CarrouselTest, TapsGlideToTheNextAndThePreviousItem) {
    CarrouselMenu& carousel = Carousel(5);
    selections.clear();
    Click(Centre() + LeftHalf);
    FramesUntilRest(carousel);
    EXPECT_EQ(carousel.SelectedId(), 4) << "the one before the first";
    EXPECT_EQ(carousel.PositionAt(4), 0.0f);
    Click(Centre() + RightHalf);
    FramesUntilRest(carousel);
    EXPECT_EQ(carousel.SelectedId(), 0);
    // One report per tap. Asserted, because the next line indexes the second entry.
    ASSERT_EQ(selections.size(), 2u);
    EXPECT_EQ(selections[1].second, 0);
}

// A glide at 500 units per second in frames of 0.02 s moves 10 units a frame; the last
// step covers only what is left, so it ends exactly on the item.
TEST_F(CarrouselTest, AGlideEndsExactlyOnItsItem) {
    CarrouselMenu& carousel = Carousel(3);
    // Not a multiple of the 10 units covered per frame, so that a remainder is left for the last
    // step.
    carousel.SetDistanceStep(150.5f);
    carousel.SetSelection(0);
    FrameTime(0.02f);
    Click(Centre() + RightHalf);
    EXPECT_EQ(carousel.PositionAt(1), 140.5f) << "the first step runs with the tap";
    // 14 frames of 10 units take 140.5 down to 0.5.
    Frames(14);
    EXPECT_EQ(carousel.PositionAt(1), 0.5f);
    Frames(1);
    EXPECT_EQ(carousel.PositionAt(1), 0.0f) << "within the dead zone: the rest in one step";
    // Arriving and ending are separate: the item is in place in this frame, and the glide is taken
    // down in the next.
    EXPECT_TRUE(carousel.IsGliding());
    Frames(1);
    EXPECT_FALSE(carousel.IsGliding());

    // Speed 100 in frames of 0.1 s with 1.5 units left: 1.5, not 10 (which would overshoot by 8.5).
    FrameTime(0.1f);
    carousel.SetDistanceStep(100);
    carousel.SetSelection(0);
    // Brings item 1 from 100 to 1.5, and being nearest the centre it becomes the selection.
    carousel.Scroll(-98.5f);
    ASSERT_EQ(carousel.SelectedId(), 1);
    // 1.5 units in 0.015 s is the speed of 100. The first step runs inside SnapTo, so the position
    // can be checked without another frame.
    carousel.SnapTo(1, 0.015f);
    EXPECT_EQ(carousel.PositionAt(1), 0.0f);
}

TEST_F(CarrouselTest, SnapToWithNoTimeGlidesInOneStep) {
    // Zero and negative times must not end up as a divisor or a backward speed; both put the item
    // in place within the call.
    for (const float time : {0.0f, -1.0f}) {
        CarrouselMenu& carousel = Carousel(5);
        int arrived = 0;
        EXPECT_TRUE(carousel.SnapTo(carousel.Item(2), time, [&] { ++arrived; }));
        EXPECT_EQ(carousel.PositionAt(2), 0.0f) << time;
        // The callback comes with the following frame, not from inside SnapTo.
        Frames(1);
        EXPECT_EQ(arrived, 1) << time;
        EXPECT_EQ(carousel.SelectedId(), 2) << time;

        // An item that is not in the row is refused by the return value, without a glide.
        KGUI& stranger = Make<KGUI>("Stranger");
        EXPECT_FALSE(carousel.SnapTo(stranger, time));
        // Removed at once, so that the next round has the centre of the screen to itself.
        platform::DestroyImmediate(&carousel.Object());
    }
}

TEST_F(CarrouselTest, ASwipeThatStopsAGlideLeavesTheTapsAlive) {
    CarrouselMenu& carousel = Carousel(5);
    // Slows the tap's glide so that it is still under way when the drag begins.
    carousel.TapSwitchSpeed = 40;
    Click(Centre() + RightHalf);
    ASSERT_TRUE(carousel.IsGliding());
    // A long flick: its momentum runs for many frames before the glide that ends it.
    FrameTime(0.02f);
    Drag({-30, 0}, 2);
    EXPECT_FALSE(carousel.IsGliding()) << "the swipe stopped the glide and let go of it";
    Release();
    Down(Centre() + RightHalf);
    Up(Centre() + RightHalf);
    EXPECT_TRUE(carousel.IsGliding()) << "the tap glides while the momentum still runs";
    Settle();
    EXPECT_FALSE(carousel.IsGliding());
    // Exactly zero: whichever item the momentum and the tap led to, the final step lands on it.
    EXPECT_EQ(carousel.PositionAt(carousel.SelectedId()), 0.0f);
}

// The momentum's ends: a release in a frame of no time gives no impulse (the items glide
// back once time runs again), and a frame longer than 1 / MomentumForce, which would turn
// the impulse round, ends it with a glide onto an item.
TEST_F(CarrouselTest, EveryMomentumEndsOnAnItem) {
    struct Case {
        const char* name;
        float releaseFrame;
    };
    for (const Case c : {Case{"no time", 0.0f}, Case{"long frame", 0.5f}}) {
        CarrouselMenu& carousel = Carousel(5);
        FrameTime(0.02f);
        Drag({-30, 0}, 2);
        // Set after the drag, so that the unusual frame length applies to the release alone;
        // Settle goes back to 0.02 s.
        FrameTime(c.releaseFrame);
        Release();
        // Checked before Settle, to catch an infinity or a NaN that a speed worked out over a
        // frame of no time could leave in the positions.
        for (const float position : Positions(carousel)) {
            EXPECT_TRUE(std::isfinite(position)) << c.name;
        }
        Settle();
        EXPECT_FALSE(carousel.IsGliding()) << c.name;
        EXPECT_EQ(carousel.PositionAt(carousel.SelectedId()), 0.0f) << c.name;
        for (const float position : Positions(carousel)) {
            // fmod keeps the sign, so an item at -200 gives -0, which still compares equal to 0.
            EXPECT_EQ(std::fmod(position, 100.0f), 0.0f) << c.name << ": resting on whole steps";
        }
        platform::DestroyImmediate(&carousel.Object());
    }
}

// A lesson that starts on the selection a drag made locks the row at once: the drag's end
// still brings it to rest on an item, and the locked row takes no new drag.
TEST_F(CarrouselTest, ARowLockedInTheMiddleOfADragComesToRestOnAnItem) {
    CarrouselMenu& carousel = Carousel(5);
    // Added after the row is set up, so the selection that locks it is one made by the drag.
    carousel.SelectedChanged.Add([&carousel](KGUI&, int) { carousel.UserInteractive = false; });
    FrameTime(0.02f);
    // Past the ignored part the drag covers 60 units, more than half a step of 100. Item 1 is then
    // at 40 and item 0 at -60, so the selection changes while the finger is down.
    Drag({-30, 0}, 2);
    ASSERT_FALSE(carousel.UserInteractive) << "the drag passed the next item";
    Release();
    Settle();
    EXPECT_FALSE(carousel.IsGliding());
    EXPECT_EQ(carousel.PositionAt(carousel.SelectedId()), 0.0f);
    for (const float position : Positions(carousel)) {
        EXPECT_EQ(std::fmod(position, 100.0f), 0.0f) << "resting on whole steps";
    }
    // Compared as a whole, so that even a shift by full steps on the locked row would show.
    const std::vector<float> rest = Positions(carousel);
    Drag({-30, 0}, 2);
    Release();
    Settle();
    EXPECT_EQ(Positions(carousel), rest);
}

TEST_F(CarrouselTest, AnEmptyCarouselIgnoresEverything) {
    CarrouselMenu& carousel = Carousel(0);
    // Both this index and the next are out of range in an empty row and must be ignored.
    carousel.SetSelection(2);
    carousel.JumpTo(1);
    Drag({-30, 0}, 2);
    Release();
    Click(Centre() + RightHalf);
    Frames(2);
    EXPECT_TRUE(selections.empty());
    EXPECT_EQ(carousel.Selected(), nullptr);
    EXPECT_FALSE(carousel.IsGliding());
    // Starts at 1 to show that a failed lookup still writes 0 to its result.
    float position = 1;
    EXPECT_FALSE(carousel.GetPositionOf(0, position));
    EXPECT_EQ(position, 0.0f);
}

TEST_F(CarrouselTest, AVerticalCarouselGivesTheWorldXPlusTheOffset) {
    CarrouselMenu& carousel = Carousel(5, ScrollOrientation::Vertical);
    carousel.SetSelection(0);
    float position = 0;
    ASSERT_TRUE(carousel.GetPositionOf(carousel.Item(1), position));
    // 320 is the carousel's own x at the middle of the 640-unit screen, and the offset of item 1
    // is one step of 100 downwards.
    EXPECT_EQ(position, 320.0f - 100.0f) << "later items lie below";
    EXPECT_EQ(carousel.Item(1).transform().LocalPosition().y, -100.0f);
    EXPECT_FALSE(carousel.GetPositionOf(7, position));

    // The upper half is "Right": a tap there glides to the next item.
    Click(Centre() + Vector2{0, 100});
    FramesUntilRest(carousel);
    EXPECT_EQ(carousel.SelectedId(), 1);
}

TEST_F(CarrouselTest, TheWheelGlidesItemByItemAndQuickNotchesAddUp) {
    CarrouselMenu& carousel = Carousel(5);
    // With taps off, the movement below can come from the wheel alone.
    carousel.TapEnabled = false;
    const auto turn = [&](float notches) {
        Mouse().Wheel(Centre(), notches);
        Frames(1);
    };
    turn(-1);
    FramesUntilRest(carousel);
    EXPECT_EQ(carousel.SelectedId(), 1) << "towards the user is the next item, taps on or off";
    EXPECT_EQ(carousel.PositionAt(1), 0.0f);
    turn(1);
    // Turned while the first notch is still gliding: the two are added to 1 + 2 = 3 items, so the
    // glide goes from item 1 over 0 and 4 to 3.
    turn(2);
    ASSERT_TRUE(carousel.IsGliding());
    FramesUntilRest(carousel);
    EXPECT_EQ(carousel.SelectedId(), 3) << "three back from item 1, round the ring";
    EXPECT_EQ(carousel.PositionAt(3), 0.0f);

    // Unlike TapEnabled, this flag shuts out the wheel as well.
    carousel.UserInteractive = false;
    turn(-1);
    EXPECT_FALSE(carousel.IsGliding());
    EXPECT_EQ(carousel.SelectedId(), 3);
}

// A vertical list of 600 units with a step of 130: the top slot is 260 and the bounds
// m = (2 - 0.3) x 130 = 221.
class CarrouselListBoxTest : public CarrouselTest {
protected:
    CarrouselListBox& List(int items) {
        auto& list = Carousel<CarrouselListBox>(items, ScrollOrientation::Vertical);
        // Half the length is 300, which holds two whole steps of 130; that puts the top slot at 2
        // x 130 = 260. The selection comes last, so that it is placed with this size and step.
        list.SetColliderSize({640, 600});
        list.SetDistanceStep(130);
        list.SetSelection(0);
        return list;
    }
};

TEST_F(CarrouselListBoxTest, TheSelectionTakesTheTopSlotAndTheOthersFollowBelow) {
    CarrouselListBox& list = List(5);
    EXPECT_EQ(Positions(list), (std::vector<float>{260, 130, 0, -130, -260})) << "no wrapping";
    EXPECT_EQ(list.SelectedId(), 2) << "item 0 takes the top slot, then the selection follows the centre";

    list.ScaleStep = 0.3f;
    // Item 0 moves from 260 to 255, so t = 255 / 300. That is 0.15 past 0.7, the point 0.3 short
    // of the end where the squeeze sets in.
    list.Scroll(-5);
    // t = 0.85, f = 1 - 0.15^2 / 0.09 = 0.75.
    const KGUI& first = list.Item(0);
    // A quarter of the height is lost, and the row moves inwards by half of that, 0.125 x 130 =
    // 16.25, to 238.75.
    EXPECT_NEAR(first.transform().LocalPosition().y, 255.0f - 0.125f * 130.0f, 1e-3f);
    EXPECT_NEAR(first.transform().LocalScale().y, 0.75f, 1e-5f);
    EXPECT_EQ(first.transform().LocalScale().x, 1.0f) << "squeezed along the axis only";
    EXPECT_NEAR(first.Color().a, 0.75f, 1e-5f);
}

TEST_F(CarrouselListBoxTest, AListFilledBeforeItsFirstFrameOpensAtItsSelection) {
    auto& list = Make<CarrouselListBox>("List");
    list.SetOrientation(ScrollOrientation::Vertical);
    list.SetColliderSize({640, 600});
    list.SetDistanceStep(130);
    std::vector<KGUI*> childs;
    for (int i = 0; i < 5; ++i) {
        childs.push_back(&Make<KGUI>("Row"));
    }
    list.AddChilds(childs);
    // Called before any frame has run, unlike in List, so the start handler comes after the
    // selection and must not lay the rows out afresh.
    list.SetSelection(0);
    Frames(1);
    EXPECT_EQ(Positions(list), (std::vector<float>{260, 130, 0, -130, -260})) << "the start step keeps them";
}

TEST_F(CarrouselListBoxTest, SwipesStopAtBothEndsAndTheNearestItemGlidesToTheCentre) {
    CarrouselListBox& list = List(5);
    // The full 100 would lift the last item from -260 to -160. The bound of -221 lets the list
    // move 39, which leaves item 2 nearest the centre, and the release brings it back there.
    Drag({0, 100});
    EXPECT_FLOAT_EQ(list.PositionAt(4), -221.0f) << "the last item rises no higher than -m";
    Release();
    Settle();
    EXPECT_EQ(list.SelectedId(), 2);
    EXPECT_FALSE(list.IsGliding());
    ExpectPositions(list, {260, 130, 0, -130, -260});

    Drag({0, -100});
    EXPECT_FLOAT_EQ(list.PositionAt(0), 221.0f) << "the first item falls no lower than m";
}

TEST_F(CarrouselListBoxTest, AShortListKeepsItsFirstItemAtTheBound) {
    CarrouselListBox& list = List(2);
    Drag({0, -100}, 3);
    // With two rows the last one cannot also stay at or below -221, so the first item's bound
    // decides, and the second follows one step lower at 221 - 130 = 91.
    EXPECT_FLOAT_EQ(list.PositionAt(0), 221.0f);
    EXPECT_FLOAT_EQ(list.PositionAt(1), 91.0f);
}

TEST_F(CarrouselListBoxTest, TapsOnTheHalvesDoNothing) {
    CarrouselListBox& list = List(5);
    const std::vector<float> before = Positions(list);
    // The list box inherits the pointer handling but not the jump to a neighbour: these taps would
    // switch items in a plain carousel.
    Click(Centre() + Vector2{0, 100});
    Click(Centre() + Vector2{0, -100});
    Frames(2);
    EXPECT_FALSE(list.IsGliding());
    EXPECT_EQ(Positions(list), before);
}

TEST_F(CarrouselListBoxTest, TheWheelMovesTheListAnItemANotchWithinItsBounds) {
    CarrouselListBox& list = List(12);
    const auto turn = [&](Vector2 at, float notches) {
        Mouse().Wheel(at, notches);
        Frames(1);
    };
    turn(Centre(), -1);
    EXPECT_FLOAT_EQ(list.PositionAt(0), 390.0f) << "towards the user brings the later items in";
    // The last of 12 items starts at 260 - 11 x 130 = -1170 and rises by one step.
    EXPECT_FLOAT_EQ(list.PositionAt(11), -1040.0f);
    EXPECT_FALSE(list.IsGliding()) << "a notch moves a whole step, so the items rest on their slots";
    turn(Centre(), -20);
    EXPECT_FLOAT_EQ(list.PositionAt(11), -221.0f) << "the last item rises no higher than -m";
    // 400 below the centre is outside the list, which reaches 300 down.
    turn(Centre() + Vector2{0, -400}, 30);
    EXPECT_FLOAT_EQ(list.PositionAt(11), -221.0f) << "a turn below the list's area moves nothing";
    turn(Centre(), 30);
    EXPECT_FLOAT_EQ(list.PositionAt(0), 221.0f) << "the first item falls no lower than m";
    // With item 0 at 221, items 1, 2 and 3 lie at 91, -39 and -169, so item 2 is nearest.
    EXPECT_EQ(list.SelectedId(), 2) << "the selection follows the item nearest the centre";
}

}  // namespace
}  // namespace Alpha::test
