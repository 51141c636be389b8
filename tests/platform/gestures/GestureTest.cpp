/*
 * Drives tap, press, release and pan gestures with a simulated mouse and checks the order of their
 * state changes. Mouse calls queue input that takes effect in the next engine step, so tests step
 * between down, move and up. Gestures attached through Add write entries such as "Inner.Ended"
 * into a shared event list, named by object and not by gesture type. Several gestures on one
 * object can therefore produce equal entries, and their order tells them apart. The remaining
 * tests cover what happens when a gesture is destroyed, disabled or has a handler that throws in
 * mid-touch.
 */
#include "platform/engine/destroy.hpp"
#include "platform/gestures/BoxCollider.hpp"
#include "platform/gestures/BoxCollider2D.hpp"
#include "platform/gestures/PanGesture.hpp"
#include "platform/gestures/PressGesture.hpp"
#include "platform/gestures/ReleaseGesture.hpp"
#include "platform/gestures/TapGesture.hpp"
#include "platform/io/Log.hpp"
#include "tests/platform/gestures/GestureTestSupport.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace platform::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class GestureTest : public TouchTest {
protected:
    // The position is relative to the parent, so a child at (0, 0) lies on its parent's centre,
    // and the collider is centred on the object.
    SceneObject& Box(const std::string& name, SceneObject* parent, Vector3 localPosition, Vector2 size) {
        SceneObject& object = SceneObject::Create(name, parent);
        object.transform().SetLocalPosition(localPosition);
        object.AddComponent<BoxCollider2D>().SetSize(size);
        return object;
    }

    // The three gestures of a button, watched.
    void Button(SceneObject& object) {
        Add<PressGesture>(object);
        Add<ReleaseGesture>(object);
        Add<TapGesture>(object);
    }
};

TEST_F(GestureTest, TapOnANestedColliderPressesBothButOnlyTheInnerTaps) {
    // The outer box spans 170 to 470 in x and the inner one 290 to 350, so x = 320 hits both while
    // x = 200 hits the outer alone.
    SceneObject& outer = Box("Outer", nullptr, {320, 568, 0}, {300, 300});
    SceneObject& inner = Box("Inner", &outer, {0, 0, -1}, {60, 60});
    Button(outer);
    Button(inner);

    // A press is recognised on touch-down, so both objects report it before the button is lifted.
    mouse.ButtonDown({320, 568});
    engine.Step();
    EXPECT_THAT(events, ElementsAre("Inner.Ended", "Outer.Ended")) << "both presses, the hit object first";
    events.clear();
    mouse.ButtonUp({320, 568});
    engine.Step();
    EXPECT_THAT(events, ElementsAre("Inner.Ended", "Outer.Failed", "Inner.Ended", "Outer.Ended"))
        << "inner release, then the inner tap, which makes the outer one fail first; outer release";

    events.clear();
    // With no inner tap to compete, the outer object gets its press, its release and its tap.
    Click({200, 568});
    EXPECT_THAT(events, ElementsAre("Outer.Ended", "Outer.Ended", "Outer.Ended")) << "outside the inner box";
}

// The touch lands on Leaf, which has no gesture of its own; it travels up through Middle, which
// has none either, to Top. Sibling has the same parent line but is not on the path of the hit.
TEST_F(GestureTest, TouchesReachTheGesturesOfAncestorsButNotOfSiblings) {
    SceneObject& top = SceneObject::Create("Top");
    SceneObject& middle = SceneObject::Create("Middle", &top);
    Box("Leaf", &middle, {100, 100, 0}, {50, 50});
    SceneObject& sibling = Box("Sibling", &top, {400, 100, 0}, {50, 50});
    Add<TapGesture>(top);
    Add<TapGesture>(sibling);

    Click({100, 100});
    EXPECT_THAT(events, ElementsAre("Top.Ended"));
}

TEST_F(GestureTest, PanThatMovesMakesTheTapFailAndReportsMovement) {
    SceneObject& carousel = Box("Carousel", nullptr, {320, 568, 0}, {640, 200});
    carousel.transform().SetLocalScale({2, 2, 1});
    SceneObject& item = Box("Item", &carousel, {0, 0, -0.2f}, {50, 50});
    PanGesture& pan = Add<PanGesture>(carousel);
    // Copied inside the handler, because the gesture is back in Possible by the time the step
    // returns.
    Vector3 endedDelta;
    pan.StateChanged.Add([&](const GestureStateChange& change) {
        // The test wants the movement as a handler sees it at the end, not what is left
        // afterwards.
        if (change.State == GestureState::Ended) {
            endedDelta = pan.WorldDeltaPosition();
        }
    });
    Add<PressGesture>(item);
    Add<ReleaseGesture>(item);
    // No distance limit: only the pan can make this tap fail.
    Add<TapGesture>(item).SetDistanceLimit(std::numeric_limits<float>::infinity());

    mouse.ButtonDown({320, 568});
    engine.Step();
    mouse.Moved({330, 568});
    engine.Step();
    EXPECT_THAT(events, ElementsAre("Item.Ended")) << "10 pixels: below the threshold, only the press";
    mouse.Moved({345, 571});
    engine.Step();
    // The pan's start makes the tap on the item fail, and that failure is reported before Began.
    // The press had already ended and is unaffected.
    EXPECT_THAT(events, ElementsAre("Item.Ended", "Item.Failed", "Carousel.Began"));
    // From (320, 568) to (345, 571) is (25, 3): the 10 pixels moved below the threshold are
    // included, not lost.
    EXPECT_EQ(pan.ScreenDelta(), Vector2(25, 3)) << "Began carries the movement since the touch came down";
    EXPECT_EQ(pan.WorldDeltaPosition(), Vector3(25, 3, 0));

    events.clear();
    mouse.Moved({385, 551});
    engine.Step();
    EXPECT_THAT(events, ElementsAre("Carousel.Changed"));
    // From here on the delta covers one step: (385, 551) minus (345, 571) is (40, -20).
    EXPECT_EQ(pan.WorldDeltaPosition(), Vector3(40, -20, 0));
    // The world movement divided by the object's scale of 2.
    EXPECT_EQ(pan.LocalDeltaPosition(), Vector3(20, -10, 0)) << "the carousel is scaled by 2";

    events.clear();
    mouse.ButtonUp({385, 551});
    engine.Step();
    EXPECT_THAT(events, ElementsAre("Item.Ended", "Carousel.Ended")) << "the release still comes, no tap";
    EXPECT_EQ(endedDelta, Vector3(40, -20, 0)) << "Ended keeps the last step's movement";
    EXPECT_EQ(pan.State(), GestureState::Possible);
}

TEST_F(GestureTest, PanThresholdCanBeRestrictedToOneAxis) {
    struct Case {
        PanAxis axis;
        Vector2 move;
        bool begins;
    };
    // For Any the length of the move counts: (11, 11) is about 15.6 long and begins, (10, 10) is
    // about 14.1 and does not. For X and Y just that component counts, in either direction.
    const Case cases[] = {
        {PanAxis::Any, {0, 16}, true}, {PanAxis::Any, {11, 11}, true}, {PanAxis::Any, {10, 10}, false},
        {PanAxis::X, {0, 40}, false},  {PanAxis::X, {-16, 0}, true},   {PanAxis::Y, {40, 5}, false},
        {PanAxis::Y, {0, -16}, true},
    };
    SceneObject& area = Box("Area", nullptr, {320, 568, 0}, {640, 1136});
    // Attached directly and not through Add, since this test watches the gesture with its own
    // handler.
    PanGesture& pan = area.AddComponent<PanGesture>();
    for (const Case& c : cases) {
        pan.SetThresholdAxis(c.axis);
        bool began = false;
        const auto token = pan.StateChanged.Add(
            [&](const GestureStateChange& change) { began = began || change.State == GestureState::Began; });
        mouse.ButtonDown({320, 568});
        engine.Step();
        mouse.Moved(Vector2(320, 568) + c.move);
        // Enough to decide the case: Began, if it comes, is raised in the step that handles the
        // move.
        engine.Step();
        mouse.ButtonUp(Vector2(320, 568) + c.move);
        engine.Step();
        // The handler holds a reference to this round's local flag, so it must go before the flag
        // does; the gesture itself lives on into the next round.
        pan.StateChanged.Remove(token);
        EXPECT_EQ(began, c.begins) << "axis " << static_cast<int>(c.axis) << " move " << c.move.x << ", "
                                   << c.move.y;
    }
}

TEST_F(GestureTest, PanLiftedBeforeItsThresholdFails) {
    SceneObject& area = Box("Area", nullptr, {320, 568, 0}, {640, 1136});
    Add<PanGesture>(area);
    Click({100, 100});
    // A pan that never began reports Failed on the lift, not Ended or Cancelled.
    EXPECT_THAT(events, ElementsAre("Area.Failed"));
}

TEST_F(GestureTest, TapFailsWhenHeldTooLongOrMovedTooFar) {
    SceneObject& button = Box("Button", nullptr, {320, 568, 0}, {300, 300});
    TapGesture& tap = Add<TapGesture>(button);
    // Lies between one frame of 0.25 s and the three frames of 0.75 s used below, so one click
    // passes and the long hold fails.
    tap.SetTimeLimit(0.3f);

    Click({320, 568});
    EXPECT_THAT(events, ElementsAre("Button.Ended")) << "one frame of 0.25 s";
    events.clear();
    mouse.ButtonDown({320, 568});
    Frames(3);
    mouse.ButtonUp({320, 568});
    engine.Step();
    EXPECT_THAT(events, ElementsAre("Button.Failed")) << "held 0.75 s";

    events.clear();
    mouse.ButtonDown({320, 568});
    engine.Step();
    // One unit beyond the default distance limit, after a single frame, so it is the distance and
    // not the time that ends the tap.
    mouse.Moved({320 + TapGesture::DefaultDistanceLimit + 1, 568});
    engine.Step();
    EXPECT_THAT(events, ElementsAre("Button.Failed")) << "fails as it strays, before the lift";
    mouse.ButtonUp({320, 568});
    engine.Step();
    // Unchanged after the lift: a failed tap does not report a second time.
    EXPECT_THAT(events, ElementsAre("Button.Failed"));
}

TEST_F(GestureTest, AGestureDestroyedByItsOwnHandlerOrMidTouchIsSafe) {
    SceneObject& button = Box("Button", nullptr, {320, 568, 0}, {300, 300});
    SceneObject& other = Box("Other", nullptr, {100, 100, 0}, {50, 50});
    Add<PressGesture>(other);
    // Add has already subscribed the event recorder, so "Button.Ended" is written before this
    // handler destroys the object.
    Add<ReleaseGesture>(button).StateChanged.Add([&button](const GestureStateChange& change) {
        if (change.State == GestureState::Recognized) {
            // Destroys the gesture in the middle of its own notification, along with the tap that
            // is still waiting for the same lift.
            DestroyImmediate(&button);
        }
    });
    Add<TapGesture>(button);
    Click({320, 568});
    EXPECT_THAT(events, ElementsAre("Button.Ended"))
        << "the tap never hears the lift of its destroyed object";

    events.clear();
    mouse.ButtonDown({100, 100});
    engine.Step();
    // Destroyed between down and up, while its touch is still active.
    DestroyImmediate(&other);
    mouse.ButtonUp({100, 100});
    engine.Step();
    EXPECT_THAT(events, ElementsAre("Other.Ended")) << "the press came, the destroyed object hears nothing";
    // The touch belongs to the manager and not to the object, so it still has to be removed on the
    // lift although its target is gone.
    EXPECT_THAT(manager.ActiveTouches(), IsEmpty());
}

TEST_F(GestureTest, DisablingAGestureUnderWayCancelsIt) {
    SceneObject& area = Box("Area", nullptr, {320, 568, 0}, {640, 1136});
    PanGesture& pan = Add<PanGesture>(area);
    mouse.ButtonDown({100, 100});
    engine.Step();
    mouse.Moved({200, 100});
    engine.Step();
    // Takes effect at once: Cancelled is reported without another step, the state returns to
    // Possible and the touch is released.
    pan.SetEnabled(false);
    EXPECT_THAT(events, ElementsAre("Area.Began", "Area.Cancelled"));
    EXPECT_EQ(pan.State(), GestureState::Possible);
    EXPECT_EQ(pan.NumTouches(), 0);
    pan.SetEnabled(true);
    // The button is still down, but a re-enabled gesture does not pick up a touch it has released.
    mouse.Moved({300, 100});
    engine.Step();
    EXPECT_THAT(events, ElementsAre("Area.Began", "Area.Cancelled")) << "a touch that was let go stays gone";
}

TEST_F(GestureTest, AHandlerThatThrowsIsLoggedAndTouchesGoOn) {
    SceneObject& button = Box("Button", nullptr, {320, 568, 0}, {300, 300});
    // The recorder was subscribed first, so the press is in the list before this handler throws.
    Add<PressGesture>(button).StateChanged.Add(
        [](const GestureStateChange&) { throw InvalidOperationError("handler failed"); });
    Add<ReleaseGesture>(button);
    LogCapture logs;
    Click({320, 568});
    EXPECT_TRUE(logs.Contains(LogLevel::Exception, "handler failed"));
    // The first entry is the press, the second the release: the exception stopped neither the step
    // nor the gestures that follow.
    EXPECT_THAT(events, ElementsAre("Button.Ended", "Button.Ended"));
}

TEST_F(GestureTest, GestureScreenPositionIsKeptAfterTheLastTouchLeaves) {
    SceneObject& button = Box("Button", nullptr, {320, 568, 0}, {300, 300});
    TapGesture& tap = button.AddComponent<TapGesture>();
    // Before any touch the position is a marker for "none", which callers test with
    // IsInvalidPosition.
    EXPECT_TRUE(TouchManager::IsInvalidPosition(tap.ScreenPosition()));
    Vector2 atRecognition;
    tap.StateChanged.Add([&](const GestureStateChange& change) {
        if (change.State == GestureState::Recognized) {
            atRecognition = change.Sender.ScreenPosition();
        }
    });
    mouse.ButtonDown({300, 560});
    engine.Step();
    // Lifts at a new point without a move in between, so the position has to come from the lift
    // itself.
    mouse.ButtonUp({310, 570});
    engine.Step();
    EXPECT_EQ(atRecognition, Vector2(310, 570)) << "a lift elsewhere moves the touch there first";
    // The last position stays readable after the touch has gone, instead of returning to the
    // invalid marker.
    EXPECT_EQ(tap.ScreenPosition(), Vector2(310, 570));
}

}  // namespace
}  // namespace platform::test
