/*
 * Drives a map's scrollable content by hand and checks where it ends up after drags, flicks,
 * pinches and snaps. The tests call the touch methods directly, then Step with a chosen time, so
 * no engine frames or real input take part. A touch or a snap may move the anchor, and Position is
 * the place of the anchor in the view; so the tests compute an edge as Position minus size times
 * anchor, or compare the transform. At rest the content overlaps the view by a band of 100 units,
 * which a drag may use up.
 */
#include "map/MapContent.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/BoxCollider2D.hpp"
#include "tests/game/root/RootTestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace Alpha::test {
namespace {

using platform::SceneObject;
using platform::Vector2;

// A content of 3000 x 3000 units under a map object, seen through a 1000 x 500 view with
// the default padding of 100, at scale 1 and at rest in the middle of the content.
class MapContentTest : public RootTest {
protected:
    MapContentTest()
        : map(SceneObject::Create("Map")),
          content(SceneObject::Create("Content", &map).AddComponent<MapContent>()) {
        // The view and content sizes come before the position, as the limits on the position
        // follow from them. The step of zero seconds applies the position without letting time
        // pass; the view then shows x from 1000 to 2000 and y from 1000 to 1500.
        content.ViewSize = {1000.0f, 500.0f};
        content.SetContentSize({3000.0f, 3000.0f});
        content.SetPosition({-1000.0f, -1000.0f});
        content.Step(0.0f);
    }

    // The content's origin at `position` in the view, at rest.
    void Rest(Vector2 position = {-1000.0f, -1000.0f}) {
        // An earlier touch may have left the anchor elsewhere. With the anchor at (0, 0) first,
        // the position means the content's lower left corner.
        content.SetAnchorPoint({0.0f, 0.0f});
        content.SetPosition(position);
        content.Step(0.0f);
    }

    // The world point of a view point (the map object sits at the screen's lower left).
    Vector2 World(Vector2 view) const {
        const platform::Vector3 origin = map.transform().Position();
        return {view.x + origin.x, view.y + origin.y};
    }

    // A finger down at `at`, one move of `velocity` over 0.05 s, lifted `rest` s later.
    void Flick(Vector2 at, Vector2 velocity, float rest) {
        // The move covers velocity times 0.05 s, so a speed of 500 moves the finger 25 units, and
        // the content should work out 500 again. No step is made, so tests can read the inertia
        // before it decays.
        content.TouchDown(World(at));
        content.TouchMoved(World(at + velocity * 0.05f), 1.0f, 0.05f);
        content.TouchReleased(rest);
    }

    // The default of 200 steps of 0.05 s is ten seconds, enough for coasting, sliding back and
    // scaling to end.
    void Settle(int frames = 200) {
        for (int i = 0; i < frames; ++i) {
            content.Step(0.05f);
        }
    }

    // The map must be declared before the content: members are initialised in this order, and the
    // content is created as a child of the map.
    SceneObject& map;
    MapContent& content;
};

TEST_F(MapContentTest, UnderItsOwnerTheTouchAreaStaysTheViewsAndAloneItFollowsTheContent) {
    const auto* owned = map.GetComponent<platform::BoxCollider2D>();
    ASSERT_NE(owned, nullptr);
    // Copied before the resize, so that the comparison below is with the old size.
    const Vector2 view = owned->Size();
    content.SetContentSize({600.0f, 4000.0f});
    EXPECT_EQ(owned->Size(), view);
    // A collider's offset is its centre, so half the size puts its lower left corner on the
    // object's origin.
    EXPECT_EQ(owned->Offset(), view / 2.0f);

    auto& alone = SceneObject::Create("Alone").AddComponent<MapContent>();
    alone.SetContentSize({800.0f, 600.0f});
    const auto* own = alone.Object().GetComponent<platform::BoxCollider2D>();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->Size(), Vector2(800.0f, 600.0f));
    EXPECT_EQ(own->Offset(), Vector2(400.0f, 300.0f));
}

TEST_F(MapContentTest, AFlickCoastsOnlyWhenReleasedAtOnceAndFastEnough) {
    struct Case {
        float rest;
        float speed;
        bool coasts;
    };
    // The cases lie on both sides of two limits: a pause of 0.09 s still coasts and one of 0.2 s
    // doesn't, and the speeds 9 and 11 enclose the threshold of 10.
    const Case cases[] = {
        {0.01f, 500.0f, true},
        {0.09f, 500.0f, true},
        {0.2f, 500.0f, false},   // released after a pause
        {0.01f, 9.0f, false},    // slower than the threshold of 10
        {0.01f, 11.0f, true},
    };
    for (const Case& c : cases) {
        Rest();
        Flick({500.0f, 250.0f}, {c.speed, 0.0f}, c.rest);
        EXPECT_EQ(content.Inertion().x != 0.0f, c.coasts) << c.rest << " s, " << c.speed;
    }
}

TEST_F(MapContentTest, InertiaDiesAtTheFixedCutOffOfTenNotAtTheThreshold) {
    // With the threshold at 1, the two limits can be told apart. A speed of 11 drops to 9.9 in a
    // step of 0.01 s; that is well above the threshold, yet it must become 0.
    content.InertionThreshold = 1.0f;
    struct Case {
        float speed;
        float dt;
        float after;
    };
    // Each step takes speed x 10 x dt off, and a component of 10 or less becomes 0.
    const Case cases[] = {
        {20.0f, 0.01f, 18.0f},
        {11.0f, 0.01f, 0.0f},
        {-12.0f, 0.01f, -10.8f},
        {10.5f, 0.0f, 10.5f},
    };
    for (const Case& c : cases) {
        Rest();
        Flick({500.0f, 250.0f}, {c.speed, 0.0f}, 0.01f);
        ASSERT_NEAR(content.Inertion().x, c.speed, 1e-3f);
        content.Step(c.dt);
        EXPECT_NEAR(content.Inertion().x, c.after, 1e-3f) << c.speed;
    }
}

TEST_F(MapContentTest, MovesThatShareATimeStampKeepTheLastInertia) {
    for (const float dt : {0.0f, -0.01f}) {
        Rest();
        content.TouchDown(World({500.0f, 250.0f}));
        content.TouchMoved(World({510.0f, 250.0f}), 1.0f, 0.05f);
        // Dividing this move by its time would give an infinite or a reversed speed. The inertia
        // has to stay at the 10 / 0.05 = 200 of the move before.
        content.TouchMoved(World({530.0f, 250.0f}), 1.0f, dt);
        EXPECT_FLOAT_EQ(content.Inertion().x, 200.0f) << dt;
        content.TouchReleased(0.01f);
        Settle();
        // A speed that isn't finite would spread to the position while settling, so the position
        // is checked as well.
        EXPECT_TRUE(std::isfinite(content.Position().x));
        EXPECT_TRUE(std::isfinite(content.Position().y));
    }
}

TEST_F(MapContentTest, ADragMayRevealThePaddingBandButNotPassTheEdge) {
    struct Case {
        float drag;       // to the right, from the content's rest at its left band
        float duringDrag;  // the content's left edge in the view while the finger is down
    };
    // The left edge starts at -100. A drag of 50 brings it to -50; drags of 150 and 400 would
    // bring it to 50 and 300, but it is held at 0, the view's own edge.
    const Case cases[] = {{50.0f, -50.0f}, {150.0f, 0.0f}, {400.0f, 0.0f}};
    for (const Case& c : cases) {
        Rest({-100.0f, -1000.0f});
        content.TouchDown(World({500.0f, 250.0f}));
        content.TouchMoved(World({500.0f + c.drag, 250.0f}), 1.0f, 0.05f);
        content.Step(0.05f);
        const float edge = content.Position().x - content.ContentSize().x * content.AnchorPoint().x;
        EXPECT_NEAR(edge, c.duringDrag, 1e-3f) << c.drag;
        // Content held at the edge must also lose its speed.
        if (c.duringDrag == 0.0f) {
            EXPECT_EQ(content.Inertion().x, 0.0f);
        }
        // The pause of 0.2 s rules out coasting, so the return to the band at -100 is the
        // content's own doing.
        content.TouchReleased(0.2f);
        Settle();
        const float rest = content.Position().x - content.ContentSize().x * content.AnchorPoint().x;
        EXPECT_NEAR(rest, -100.0f, 1.0f) << c.drag;
    }
}

TEST_F(MapContentTest, TheFarEdgeIsHeldTheSameWay) {
    content.SetPosition({-1900.0f, -1000.0f});
    content.Step(0.0f);
    content.TouchDown(World({500.0f, 250.0f}));
    content.TouchMoved(World({0.0f, 250.0f}), 1.0f, 0.05f);
    content.Step(0.05f);
    // Adding the width of 3000 turns the left edge into the right one. It starts at 1100, and a
    // drag of 500 to the left would bring it to 600, but it stops at the view's edge at 1000.
    // After release it goes back to 1100.
    const float right = content.Position().x - content.ContentSize().x * content.AnchorPoint().x + 3000.0f;
    EXPECT_NEAR(right, 1000.0f, 1e-3f);
    content.TouchReleased(0.2f);
    Settle();
    const float rest = content.Position().x - content.ContentSize().x * content.AnchorPoint().x + 3000.0f;
    EXPECT_NEAR(rest, 1100.0f, 1.0f);
}

TEST_F(MapContentTest, ANarrowContentIsCentredAndHeldThereWhenLocked) {
    // Content 600 wide in a view of 1000 is centred with its left edge at (1000 - 600) / 2 = 200.
    // Locked, it goes there at once and ignores the drag. Unlocked, it stays at 0, follows the
    // finger to 150 and slides to 200 after release.
    for (const bool lock : {true, false}) {
        content.LockPositionInViewRect = lock;
        content.SetContentSize({600.0f, 3000.0f});
        Rest({0.0f, -1000.0f});
        const auto left = [this] { return content.Position().x - 600.0f * content.AnchorPoint().x; };
        EXPECT_NEAR(left(), lock ? 200.0f : 0.0f, 1e-3f);
        content.TouchDown(World({500.0f, 250.0f}));
        content.TouchMoved(World({650.0f, 250.0f}), 1.0f, 0.05f);
        content.Step(0.05f);
        EXPECT_NEAR(left(), lock ? 200.0f : 150.0f, 1e-3f) << lock;
        content.TouchReleased(0.2f);
        Settle();
        EXPECT_NEAR(left(), 200.0f, 1.0f) << lock;
    }
}

TEST_F(MapContentTest, ASnapWithoutLimitsReachesAnyPointAndTheNextMoveRestoresThem) {
    content.LockSnapInViewRect = false;
    // The target lies outside the content, which the limits would not let into the middle of the
    // view. Position ends at (500, 250), the middle of the view, because the snapped point has
    // become the anchor.
    content.SnapTo({-400.0f, -300.0f});
    EXPECT_FALSE(content.PositionConstrainsEnabled());
    Settle();
    EXPECT_NEAR(content.Position().x, 500.0f, 1e-3f);
    EXPECT_NEAR(content.Position().y, 250.0f, 1e-3f);
    // The view rectangle is in content units: half the view off the target gives -400 - 500 = -900
    // and -300 - 250 = -550.
    const platform::Rect view = content.GetViewRect();
    EXPECT_NEAR(view.x, -900.0f, 1e-2f);
    EXPECT_NEAR(view.y, -550.0f, 1e-2f);

    content.TouchDown(World({500.0f, 250.0f}));
    // A move of a single unit is enough to bring the limits back; settling then pulls the left
    // edge from about 900 to the band at -100.
    content.TouchMoved(World({501.0f, 250.0f}), 1.0f, 0.05f);
    EXPECT_TRUE(content.PositionConstrainsEnabled());
    content.TouchReleased(0.2f);
    Settle();
    EXPECT_NEAR(content.Position().x - 3000.0f * content.AnchorPoint().x, -100.0f, 1.0f);
}

TEST_F(MapContentTest, ASnapWithLimitsStaysInsideTheBand) {
    content.SnapTo({0.0f, 0.0f}, {0.5f, 0.5f}, 5.0f);
    EXPECT_TRUE(content.PositionConstrainsEnabled());
    // The requested scale of 5 is held at the maximum of 2.
    EXPECT_EQ(content.ScaleTarget(), Vector2(2.0f, 2.0f));
    Settle();
    EXPECT_NEAR(content.Scale().x, 2.0f, 1e-4f);
    // At scale 2 the band is twice as wide in the view, so the left edge rests at -200. Without
    // limits the content's corner would stand in the middle of the view.
    EXPECT_NEAR(content.Position().x - 3000.0f * content.AnchorPoint().x * content.Scale().x, -200.0f, 1.0f);
}

TEST_F(MapContentTest, LiftingOneOfTwoFingersReanchorsWithoutAJump) {
    content.TouchDown(World({400.0f, 200.0f}));
    content.TouchMoved(World({420.0f, 210.0f}), 1.25f, 0.05f);
    content.Step(0.05f);
    // The transform is compared because Position changes with the anchor even when nothing moves
    // on the screen.
    const platform::Vector3 before = content.Object().transform().LocalPosition();
    const Vector2 scale = content.Scale();
    // A second touch down without a release in between makes this finger the new anchor. If the
    // old one were kept, the content would jump by the distance between the two fingers.
    content.TouchDown(World({700.0f, 300.0f}));  // the remaining finger
    content.Step(0.05f);
    const platform::Vector3 after = content.Object().transform().LocalPosition();
    EXPECT_NEAR(after.x, before.x, 1e-2f);
    EXPECT_NEAR(after.y, before.y, 1e-2f);
    EXPECT_EQ(content.Scale(), scale);
    content.TouchMoved(World({710.0f, 300.0f}), 1.0f, 0.05f);
    content.Step(0.05f);
    // The ten units moved by the remaining finger must arrive in full, counted from its own touch
    // down.
    EXPECT_NEAR(content.Object().transform().LocalPosition().x, before.x + 10.0f, 1e-2f);
}

TEST_F(MapContentTest, APinchScalesAboutTheFingersWithinTheBounds) {
    content.TouchDown(World({500.0f, 250.0f}));
    // The point of the content that lies under the fingers, in the content's own units. It has to
    // be the same after scaling.
    const platform::Vector3 under = content.Object().transform().InverseTransformPoint({World({500, 250}).x, World({500, 250}).y, 0});
    // The fingers stay in place and ask for three times the size, so the scale stops at its
    // maximum of 2 and any shift would come from the scaling alone.
    content.TouchMoved(World({500.0f, 250.0f}), 3.0f, 0.05f);
    content.Step(0.05f);
    EXPECT_EQ(content.Scale(), Vector2(2.0f, 2.0f));
    const platform::Vector3 still = content.Object().transform().InverseTransformPoint({World({500, 250}).x, World({500, 250}).y, 0});
    EXPECT_NEAR(still.x, under.x, 1e-2f);
    EXPECT_NEAR(still.y, under.y, 1e-2f);
}

TEST_F(MapContentTest, LoweringTheMaximumKeepsAScaleTargetAboveIt) {
    content.SetScale({1.8f, 1.8f});
    content.SetMaxScale({1.5f, 1.5f});
    EXPECT_EQ(content.Scale(), Vector2(1.5f, 1.5f));
    // Lowering the maximum cuts the current scale but leaves the target at 1.8, so settling takes
    // the scale back above the new maximum. A new snap does have its target held at 1.5.
    EXPECT_EQ(content.ScaleTarget(), Vector2(1.8f, 1.8f));
    Settle();
    EXPECT_NEAR(content.Scale().x, 1.8f, 1e-4f);
    content.SnapTo({1500.0f, 1500.0f}, 2.0f);
    EXPECT_EQ(content.ScaleTarget(), Vector2(1.5f, 1.5f));
}

TEST_F(MapContentTest, MovingTheAnchorKeepsTheContentWhereItIs) {
    const platform::Vector3 before = content.Object().transform().LocalPosition();
    content.MoveAnchorPoint({1200.0f, 900.0f});
    // The anchor is a fraction of the content's size: 1200 / 3000 = 0.4 and 900 / 3000 = 0.3.
    EXPECT_EQ(content.AnchorPoint(), Vector2(0.4f, 0.3f));
    // Setting the position to itself and stepping applies the placement anew. If the position had
    // not moved along with the anchor, the content would now shift by 1200 and 900 units.
    content.SetPosition(content.Position());
    content.Step(0.0f);
    const platform::Vector3 after = content.Object().transform().LocalPosition();
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
}

}  // namespace
}  // namespace Alpha::test
