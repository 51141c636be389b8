/*
 * Drives a map gesture with simulated touches on one box and compares what it reports with an
 * expected list. The fixture turns the events into short texts in one vector, so a single
 * comparison covers their kind, values and order. An engine step follows each touch call, and the
 * five calls here give five reports.
 */
#include "map/MapGesture.hpp"

#include "platform/gestures/BoxCollider2D.hpp"
#include "tests/platform/gestures/GestureTestSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Alpha::test {
namespace {

using platform::Vector2;

class MapGestureTest : public platform::test::TouchTest {
protected:
    MapGestureTest() : map(platform::SceneObject::Create("Map")) {
        manager.SetMultiTouchEnabled(true);
        auto& collider = map.AddComponent<platform::BoxCollider2D>();
        // The offset is half the size, so the box runs from (0, 0) to (640, 1136) and holds the
        // test's touches.
        collider.SetSize({640.0f, 1136.0f});
        collider.SetOffset({320.0f, 568.0f});
        gesture = &map.AddComponent<MapGesture>();
        gesture->ActiveTouchesChanged.Add([this](MapGesture&, Vector2 at) {
            reports.push_back("changed " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
        });
        gesture->Moved.Add([this](MapGesture&, Vector2 at, float factor, float) {
            reports.push_back("moved " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)) + " x" +
                              std::to_string(factor).substr(0, 4));
        });
        gesture->Ended.Add([this](MapGesture&, float) { reports.push_back("ended"); });
        engine.Step();
    }

    platform::SceneObject& map;
    MapGesture* gesture = nullptr;
    std::vector<std::string> reports;
};

TEST_F(MapGestureTest, APinchReportsTheMidpointAndTheDistanceRatioAndLiftsReanchor) {
    const int first = manager.BeginTouch(mobile, {100.0f, 500.0f});
    engine.Step();
    const int second = manager.BeginTouch(mobile, {300.0f, 500.0f});
    engine.Step();
    // The first finger stays at x 100, so the distance grows from 200 to 400 (x2.00) and the
    // midpoint goes from 200 to 300.
    manager.MoveTouch(second, {500.0f, 500.0f});
    engine.Step();
    // The remaining finger becomes the new anchor, reported as a change and not as a move.
    manager.EndTouch(first, {100.0f, 500.0f});
    engine.Step();
    manager.EndTouch(second, {500.0f, 500.0f});
    engine.Step();
    const std::vector<std::string> expected{
        "changed 100,500", "changed 200,500", "moved 300,500 x2.00", "changed 500,500", "ended",
    };
    EXPECT_EQ(reports, expected);
}

}  // namespace
}  // namespace Alpha::test
