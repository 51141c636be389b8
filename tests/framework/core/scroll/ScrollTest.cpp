/*
 * Feeds a Scroll with pan gesture states directly and checks where the content ends up, while
 * dragging, while gliding after a release and when jumping. Positions are local offsets of the
 * content from the viewport's centre, and the borders are the limits of those offsets. Drags act
 * at once, whereas glides need Frames to advance them. Reported borders are collected by a
 * listener, and a recording tween library shows what an animated jump asks for. The last case
 * covers the integer arithmetic of Point2.
 */
#include "framework/core/FrameworkGame.hpp"
#include "framework/core/IFrameworkTweens.hpp"
#include "framework/core/scroll/Point2.hpp"
#include "framework/core/scroll/Scroll.hpp"
#include "platform/engine/RectTransform.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/PanGesture.hpp"
#include "platform/io/errors.hpp"
#include "tests/framework/core/ManagersFixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace Ostra::testing {
namespace {

using platform::GestureState;

class ScrollTest : public ManagersFixture {
protected:
    ScrollTest() {
        platform::SceneObject& viewport = platform::SceneObject::Create("Viewport");
        viewport.AddComponent<platform::RectTransform>().SetSizeDelta({100.0f, 100.0f});
        content = &platform::SceneObject::Create("Content", &viewport);
        content->AddComponent<platform::RectTransform>();
        content->AddComponent<platform::PanGesture>();
        scroll = &content->AddComponent<Scroll>();
        // The content is 300 x 300 around the viewport's centre: it may move 100 each way.
        scroll->Borders = {0.0f, 0.0f, 300.0f, 300.0f};
        scroll->OnBorderReached.Add([this](Scroll*, Scroll::Border border) { borders.push_back(border); });
        Frames(1);
    }

    float Y() const { return content->transform().LocalPosition().y; }
    float X() const { return content->transform().LocalPosition().x; }

    // A drag from the origin through the points, in world units.
    void Drag(std::initializer_list<platform::Vector2> points, bool release = false) {
        // The gesture begins at the origin, so each later point equals the finger's total
        // displacement.
        scroll->Scrolled(GestureState::Began, {0.0f, 0.0f});
        for (const platform::Vector2 point : points) {
            scroll->Scrolled(GestureState::Changed, point);
        }
        // The release repeats the last point, so it adds no movement of its own. With release set,
        // the list must hold at least one point.
        if (release) {
            scroll->Scrolled(GestureState::Ended, *(points.end() - 1));
        }
    }

    platform::SceneObject* content = nullptr;
    Scroll* scroll = nullptr;
    std::vector<Scroll::Border> borders;
};

TEST_F(ScrollTest, BordersComeFromTheContentAndTheVisibleArea) {
    EXPECT_EQ(scroll->ScreenSize(), (platform::Vector2{100.0f, 100.0f}));
    // A border is the offset at which that edge of the content meets the same edge of the
    // viewport. The content's bottom lies at -150 and the viewport's at -50, so the bottom border
    // is +100; the right edges, 150 and 50, give -100.
    EXPECT_FLOAT_EQ(scroll->BorderBottom(), 100.0f);
    EXPECT_FLOAT_EQ(scroll->BorderTop(), -100.0f);
    EXPECT_FLOAT_EQ(scroll->BorderLeft(), 100.0f);
    EXPECT_FLOAT_EQ(scroll->BorderRight(), -100.0f);
}

TEST_F(ScrollTest, ElasticDragIsClampedToOneToTen) {
    // Below the range, above it and inside it: 0.5 is raised to 1, 12 is lowered to 10 and 4 is
    // kept.
    for (const auto& [given, stored] : {std::pair{0.5f, 1.0f}, std::pair{12.0f, 10.0f}, std::pair{4.0f, 4.0f}}) {
        scroll->SetElasticDrag(given);
        EXPECT_FLOAT_EQ(scroll->ElasticDrag(), stored) << given;
    }
}

TEST_F(ScrollTest, DraggingPastAnEdgeFollowsTheFingerEverMoreSlowly) {
    scroll->ElasticZone = 20.0f;
    struct Case {
        float finger;
        float shown;
    };
    // The upper edge of y is 100 away; the elastic zone is 20 with a drag of 3.
    for (const Case c : {Case{130.0f, 114.142136f}, Case{190.0f, 120.0f}, Case{-130.0f, -114.142136f},
                         Case{-190.0f, -120.0f}, Case{60.0f, 60.0f}}) {
        // Each case starts from the centre again, since a drag moves the content from where it
        // stands. For 130 the finger is 30 past the edge, half of the 20 x 3 = 60 units the zone
        // takes to fill, so the content shows 100 + 20 x sin(45 degrees) = 114.142. At 190 the
        // overshoot of 90 exceeds 60 and the offset stays at the full 20.
        content->transform().SetLocalPosition({});
        Drag({{0.0f, c.finger}});
        EXPECT_NEAR(Y(), c.shown, 1e-3f) << c.finger;
    }
    // Past the cap the start moved with the finger, so a move back inward eases out from
    // there: 50 of the 60 units of drag beyond the new edge offset, 20 x sin(75 degrees).
    content->transform().SetLocalPosition({});
    Drag({{0.0f, 190.0f}, {0.0f, 180.0f}});
    EXPECT_NEAR(Y(), 119.318516f, 1e-3f);
}

TEST_F(ScrollTest, WithoutAnElasticZoneTheContentIsPinnedAndAGlideStopsOnTheBorder) {
    Drag({{0.0f, 150.0f}});
    EXPECT_FLOAT_EQ(Y(), 100.0f);
    content->transform().SetLocalPosition({});
    // The last moves are 20 and 15 units while the border is only 5 away from the release point,
    // so the glide would overshoot. It stops at 100 and, with no elastic zone, reports no border.
    Drag({{0.0f, 60.0f}, {0.0f, 80.0f}, {0.0f, 95.0f}}, true);
    Frames(6);
    EXPECT_FLOAT_EQ(Y(), 100.0f);
    EXPECT_TRUE(borders.empty());
    EXPECT_FALSE(scroll->UnderInertia());
}

TEST_F(ScrollTest, AGlidePastAnEdgeBouncesAndReportsThatBorderOnce) {
    scroll->ElasticZone = 20.0f;
    struct Case {
        platform::Vector2 direction;
        Scroll::Border border;
    };
    for (const Case& c : {Case{{0.0f, -1.0f}, Scroll::Border::Top}, Case{{0.0f, 1.0f}, Scroll::Border::Bottom},
                          Case{{-1.0f, 0.0f}, Scroll::Border::Right}, Case{{1.0f, 0.0f}, Scroll::Border::Left}}) {
        content->transform().SetLocalPosition({});
        borders.clear();
        // Steps of 10 after a first one of 45, so the release glides at 10 a frame from 95
        // and its first step ends 5 past the edge.
        const auto at = [&c](float distance) { return c.direction * distance; };
        Drag({at(45.0f), at(55.0f), at(65.0f), at(75.0f), at(85.0f), at(95.0f)}, true);
        Frames(1);
        // The names follow the offsets: moving towards negative y reaches Top at -100, and moving
        // towards positive x reaches Left at +100.
        EXPECT_EQ(borders, std::vector<Scroll::Border>{c.border}) << static_cast<int>(c.border);
        Frames(8);
        EXPECT_EQ(borders.size(), 1u);
        EXPECT_FALSE(scroll->UnderInertia());
        const platform::Vector3 position = content->transform().LocalPosition();
        // The drag runs along one axis and the other stays at 0, so the sum is the distance from
        // the centre; at most 100 means the bounce has brought the content back inside.
        EXPECT_LE(std::abs(position.x) + std::abs(position.y), 100.0f);
    }
}

TEST_F(ScrollTest, AGlideCarriesOnAfterTheReleaseAndAStillReleaseGlidesNowhere) {
    Drag({{0.0f, 10.0f}, {0.0f, 20.0f}}, true);
    Frames(1);
    // The last step was 10, from 10 to 20, and the first glide frame continues with the same step
    // to 30. Later frames add more before the glide dies out.
    EXPECT_FLOAT_EQ(Y(), 30.0f);
    Frames(6);
    EXPECT_FALSE(scroll->UnderInertia());
    const float stopped = Y();
    EXPECT_GT(stopped, 30.0f);

    // A touch after a glide starts from where the content stands.
    scroll->Scrolled(GestureState::Began, {0.0f, 0.0f});
    scroll->Scrolled(GestureState::Ended, {0.0f, 0.0f});
    // A release starts inertia even when the finger did not move; with no speed to carry, it ends
    // within a few frames and leaves the position unchanged.
    EXPECT_TRUE(scroll->UnderInertia());
    Frames(4);
    EXPECT_FALSE(scroll->UnderInertia());
    EXPECT_FLOAT_EQ(Y(), stopped);
}

TEST_F(ScrollTest, WithOnlyTheXAxisVerticalMovementIsIgnored) {
    scroll->ActiveAxis = Scroll::Axis::X;
    // A y border would pin any vertical offset: y is never tested.
    scroll->Borders = {0.0f, 0.0f, 300.0f, 10.0f};
    // The x offset of 40 lies within the limit of 100 and is followed exactly, while the 500 units
    // along y are dropped.
    Drag({{40.0f, 500.0f}});
    EXPECT_FLOAT_EQ(X(), 40.0f);
    EXPECT_FLOAT_EQ(Y(), 0.0f);
}

// Stands in for the tween library by writing down stop and move requests without moving anything.
// Targets are cut to whole numbers, while the seconds keep the six decimals of std::to_string,
// hence "1.000000" in the expected text.
class RecordingTweens : public IFrameworkTweens {
public:
    std::vector<std::string> calls;
    void Step() override {}
    void BounceInner(platform::Transform&) override {}
    void BounceOuter(platform::Transform&) override {}
    bool StopAll(platform::Transform& transform) override {
        calls.push_back("stop " + transform.Object().Name());
        return true;
    }
    bool MoveLocalTo(platform::Transform& transform, platform::Vector3 target, float seconds) override {
        calls.push_back("move " + transform.Object().Name() + " " + std::to_string(static_cast<int>(target.x)) + " " +
                        std::to_string(static_cast<int>(target.y)) + " " + std::to_string(seconds));
        return true;
    }
};

TEST_F(ScrollTest, JumpToLandsOnTheNearestCornerInsideTheBorders) {
    // Each axis is limited separately: x from 1000 to 100 and y from -1000 to -100.
    scroll->JumpTo({1000.0f, -1000.0f}, false);
    EXPECT_EQ(content->transform().LocalPosition(), (platform::Vector3{100.0f, -100.0f, 0.0f}));
    // Without the tween library an animated jump lands at once.
    scroll->JumpTo({-50.0f, 20.0f}, true);
    EXPECT_EQ(content->transform().LocalPosition(), (platform::Vector3{-50.0f, 20.0f, 0.0f}));

    RecordingTweens tweens;
    FrameworkGame::SetTweens(&tweens);
    scroll->JumpTo({-1000.0f, 1000.0f}, true);
    // The registered pointer refers to a local object, so it is taken back before that object goes
    // out of scope. The log then shows that a running tween is stopped before the new move, whose
    // target is already limited to the borders.
    FrameworkGame::SetTweens(nullptr);
    EXPECT_EQ(tweens.calls, (std::vector<std::string>{"stop Content", "move Content -100 100 1.000000"}));
}

TEST(Point2Test, ArithmeticTextAndErrors) {
    const Point2 a(7, -9);
    EXPECT_EQ(a + Point2(1, 1), Point2(8, -8));
    EXPECT_EQ(a - Point2(1, 1), Point2(6, -10));
    EXPECT_EQ(a * 3, Point2(21, -27));
    // Division drops the fraction towards zero, so -9 / 2 gives -4 and not -5.
    EXPECT_EQ(a / 2, Point2(3, -4));
    EXPECT_NE(a, Point2(7, 9));
    EXPECT_TRUE(a.Equals(Point2(7, -9)));
    EXPECT_EQ(a.GetHashCode(), -2);
    EXPECT_EQ(a.ToString(), "(7, -9)");
    EXPECT_THROW(a / 0, std::domain_error);
    // The quotient 2147483648 is one more than a 32-bit int can hold, so this is reported as an
    // overflow, separately from division by zero.
    EXPECT_THROW(Point2(INT32_MIN, 0) / -1, platform::OverflowError);
}

}  // namespace
}  // namespace Ostra::testing
