/*
 * These tests feed the mouse, finger and keyboard sources by hand and step the engine to see what
 * arrives. Input is queued by the source and takes effect in a later frame, so most checks follow
 * a step, and some check that nothing has happened before it. The gestures' state changes collect
 * in the fixture's event list, while touches, clusters and wheel targets are looked at directly.
 */
#include "platform/gestures/BoxCollider2D.hpp"
#include "platform/gestures/Keyboard.hpp"
#include "platform/gestures/PressGesture.hpp"
#include "platform/gestures/ReleaseGesture.hpp"
#include "platform/gestures/TapGesture.hpp"
#include "platform/gestures/TouchClusters.hpp"
#include "platform/gestures/WheelTarget.hpp"
#include "tests/platform/gestures/GestureTestSupport.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One button covers the whole screen, so any touch reaches its three gestures unless a nearer
// collider is in the way.
class InputTest : public TouchTest {
protected:
    InputTest() : button(SceneObject::Create("Button")) {
        button.transform().SetPosition({320, 568, 0});
        button.AddComponent<BoxCollider2D>().SetSize({640, 1136});
        // The events name the object and not the gesture, so "Button.Ended" can come from any of
        // the three. The expected lists tell them apart by order alone: a click gives the press in
        // its first frame, then the release and the tap in the order they are added here.
        Add<PressGesture>(button);
        Add<ReleaseGesture>(button);
        Add<TapGesture>(button);
    }

    SceneObject& button;
};

TEST_F(InputTest, DisabledSourcesIgnoreTheirDevice) {
    mouse.SetEnabled(false);
    Click({100, 100});
    EXPECT_THAT(events, IsEmpty());

    mobile.FingerDown(7, {100, 100});
    engine.Step();
    mobile.FingerUp(7, {100, 100});
    engine.Step();
    EXPECT_THAT(events, ElementsAre("Button.Ended", "Button.Ended", "Button.Ended"))
        << "the other source still works";
}

TEST_F(InputTest, SwitchingASourceOffUnderAFingerReleasesButDoesNotTap) {
    mouse.ButtonDown({100, 100});
    engine.Step();
    // No step follows before the checks: switching off cancels the touch inside this call.
    mouse.SetEnabled(false);
    EXPECT_THAT(events, ElementsAre("Button.Ended", "Button.Ended", "Button.Failed"))
        << "press, then at once the release and the failed tap";
    EXPECT_THAT(manager.ActiveTouches(), IsEmpty());
    mouse.SetEnabled(true);
    mouse.ButtonUp({100, 100});
    engine.Step();
    EXPECT_EQ(events.size(), 3u) << "the lift of a cancelled touch is ignored";
}

TEST_F(InputTest, ATouchQueuedBeforeTheSourceIsSwitchedOffNeverLands) {
    mouse.ButtonDown({100, 100});
    // The press is still waiting in the queue, so it has to be dropped here or it would land in
    // the next step.
    mouse.SetEnabled(false);
    engine.Step();
    EXPECT_THAT(events, IsEmpty());
    EXPECT_THAT(manager.ActiveTouches(), IsEmpty());
}

TEST_F(InputTest, WithoutMultiTouchASecondFingerIsIgnored) {
    // Puts two fingers down in one frame, lifts them in the next and returns how many touches were
    // active in between. It clears the events first, so each round is judged alone.
    auto tap = [&](bool multiTouch) {
        manager.SetMultiTouchEnabled(multiTouch);
        events.clear();
        mobile.FingerDown(1, {100, 100});
        mobile.FingerDown(2, {300, 300});
        engine.Step();
        const std::size_t down = manager.ActiveTouches().size();
        mobile.FingerUp(2, {300, 300});
        mobile.FingerUp(1, {100, 100});
        engine.Step();
        return down;
    };
    EXPECT_EQ(tap(false), 1u);
    EXPECT_THAT(events, ElementsAre("Button.Ended", "Button.Ended", "Button.Ended"));
    EXPECT_EQ(tap(true), 2u);
    EXPECT_EQ(button.GetComponent<TapGesture>()->MaxTouches(), 1) << "the button's gestures take one finger";
}

TEST_F(InputTest, TheWheelPinchesAroundThePointerOverSeveralFrames) {
    manager.SetMultiTouchEnabled(true);
    // The clusters follow the live touches, so the distance can be measured again after each step
    // without adding the points again.
    TouchClusters clusters;
    mouse.Wheel({320, 568}, 1.0f);
    engine.Step();
    ASSERT_EQ(manager.ActiveTouches().size(), 2u);
    std::vector<Touch*> touches;
    for (const Touch* touch : manager.ActiveTouches()) {
        // The manager hands out const touches, but the clusters take mutable pointers.
        touches.push_back(const_cast<Touch*>(touch));
    }
    clusters.AddPoints(touches);
    ASSERT_TRUE(clusters.HasClusters());
    auto distance = [&] {
        return (clusters.GetCenterPosition(1) - clusters.GetCenterPosition(0)).Magnitude();
    };
    EXPECT_FLOAT_EQ(distance(), 2 * MouseInput::PinchRadius);
    // The two touches stand opposite each other around the pointer, so their midpoint is the
    // pointer itself.
    EXPECT_EQ((clusters.GetCenterPosition(0) + clusters.GetCenterPosition(1)) / 2, Vector2(320, 568));

    engine.Step();
    EXPECT_FLOAT_EQ(distance(), 2 * MouseInput::PinchRadius * MouseInput::PinchStep) << "apart a frame later";
    mouse.Wheel({320, 568}, -2.0f);
    engine.Step();
    EXPECT_FLOAT_EQ(distance(), 2 * MouseInput::PinchRadius * MouseInput::PinchStep)
        << "the source moves its touches in its own update: they land in the next frame";
    engine.Step();
    // Turns add up as powers of the step: 1 notch and then -2 leaves -1, so the starting distance
    // is divided by one step.
    EXPECT_FLOAT_EQ(distance(), 2 * MouseInput::PinchRadius / MouseInput::PinchStep);
    EXPECT_FLOAT_EQ(
        (clusters.GetPreviousCenterPosition(1) - clusters.GetPreviousCenterPosition(0)).Magnitude(),
        2 * MouseInput::PinchRadius * MouseInput::PinchStep);

    // Once the wheel has rested this long the touches end by themselves, and the clusters must
    // empty although nobody calls RemovePoints.
    Frames(MouseInput::PinchRestFrames + 1);
    EXPECT_THAT(manager.ActiveTouches(), IsEmpty());
    EXPECT_FALSE(clusters.HasClusters());
    EXPECT_TRUE(TouchManager::IsInvalidPosition(clusters.GetCenterPosition(0)));
    EXPECT_THAT(events, ElementsAre("Button.Ended", "Button.Failed", "Button.Ended"))
        << "press and release on the first pinch touch; its tap failed as the touch moved away";
}

// The fixture leaves multi-touch off, and this test depends on that until its last part.
TEST_F(InputTest, WithoutMultiTouchTheWheelScrollsTheNearestTargetUnderThePointer) {
    SceneObject& list = SceneObject::Create("List");
    SceneObject& item = SceneObject::Create("Item", &list);
    // Item covers x and y from 75 to 125 and lies nearer than the button. It has the collider but
    // no wheel target, so the search must climb to List.
    item.transform().SetPosition({100, 100, -1});
    item.AddComponent<BoxCollider2D>().SetSize({50, 50});
    WheelTarget& outer = button.AddComponent<WheelTarget>();
    WheelTarget& own = list.AddComponent<WheelTarget>();
    std::vector<std::string> turns;
    outer.Turned.Add([&](float notches) { turns.push_back("Button " + std::to_string(notches)); });
    own.Turned.Add([&](float notches) { turns.push_back("List " + std::to_string(notches)); });

    mouse.Wheel({100, 100}, -2.0f);
    EXPECT_THAT(turns, IsEmpty()) << "a turn lands in the next frame, as a touch does";
    engine.Step();
    EXPECT_THAT(turns, ElementsAre("List -2.000000")) << "the item's ancestor, and only the nearest";
    mouse.Wheel({400, 800}, 0.5f);
    engine.Step();
    EXPECT_THAT(turns, ElementsAre("List -2.000000", "Button 0.500000"));

    turns.clear();
    // The button also lies under this point, but it is not an ancestor of Item, so it does not get
    // the turn in List's place.
    own.SetEnabled(false);
    mouse.Wheel({100, 100}, 1.0f);
    engine.Step();
    EXPECT_THAT(turns, IsEmpty()) << "a disabled target is no target, and the search stops at the hit's own line";

    mouse.ButtonDown({400, 800});
    mouse.Wheel({400, 800}, 1.0f);
    // The button goes down in the same frame as the turn, and the list is checked only after the
    // release, so a turn delivered by then would show.
    Frames(2);
    mouse.ButtonUp({400, 800});
    engine.Step();
    EXPECT_THAT(turns, IsEmpty()) << "the wheel waits while the button is down";
    EXPECT_FALSE(mouse.IsPinching());
    EXPECT_THAT(events, ElementsAre("Button.Ended", "Button.Ended", "Button.Ended"))
        << "only the click reached the gestures";

    manager.SetMultiTouchEnabled(true);
    mouse.Wheel({400, 800}, 1.0f);
    Frames(2);
    EXPECT_TRUE(mouse.IsPinching());
    EXPECT_THAT(turns, IsEmpty()) << "with multi-touch on the wheel pinches instead";
}

TEST_F(InputTest, ClustersSplitTouchesByDistance) {
    manager.SetMultiTouchEnabled(true);
    // The points form two close pairs, whose means are (105, 100) and (505, 510).
    const Vector2 points[] = {{100, 100}, {110, 100}, {500, 500}, {510, 520}};
    for (int i = 0; i < 4; ++i) {
        mobile.FingerDown(i, points[i]);
    }
    engine.Step();
    std::vector<Touch*> touches;
    for (const Touch* touch : manager.ActiveTouches()) {
        touches.push_back(const_cast<Touch*>(touch));
    }
    TouchClusters clusters;
    clusters.AddPoints(touches);
    EXPECT_EQ(clusters.GetCenterPosition(0), Vector2(105, 100));
    EXPECT_EQ(clusters.GetCenterPosition(1), Vector2(505, 510));
    // One point is left, which cannot make two clusters, so the second centre becomes the invalid
    // position.
    clusters.RemovePoints({touches.data(), 3});
    EXPECT_EQ(clusters.PointsCount(), 1u);
    EXPECT_TRUE(TouchManager::IsInvalidPosition(clusters.GetCenterPosition(1)));
}

TEST_F(InputTest, EscapeIsDownForExactlyTheNextFrame) {
    Keyboard& keyboard = Keyboard::Instance();
    // The keyboard is one shared instance, so keys left by another test are cleared here, and this
    // test's own are cleared at the end.
    keyboard.Reset();
    engine.Step();
    keyboard.PressKey(KeyCode::Escape);
    EXPECT_FALSE(keyboard.GetKeyDown(KeyCode::Escape)) << "not before its frame";
    std::vector<bool> seen;
    // The key is read inside the frame, from an Update, because the down state lasts for that
    // frame only.
    SceneObject::Create("Reader").AddComponent<Recorder>(log, "r").On(
        "Update", [&](Recorder&) { seen.push_back(keyboard.GetKeyDown(KeyCode::Escape)); });
    Frames(2);
    EXPECT_THAT(seen, ElementsAre(true, false));
    // Being held outlasts the down frame and ends with the release at once, without a step.
    EXPECT_TRUE(keyboard.GetKey(KeyCode::Escape));
    keyboard.ReleaseKey(KeyCode::Escape);
    EXPECT_FALSE(keyboard.GetKey(KeyCode::Escape));
    keyboard.Reset();
}

}  // namespace
}  // namespace platform::test
