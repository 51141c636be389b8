/*
 * Tests the missile drawn on the map: a curve, a rocket moving along it by a factor from 0 to 1, a
 * badge with a number, and a launch point with three pulsing circles. Setters such as SetFactor
 * mark the view as dirty and a later UpdateView or frame applies the change, while SetOpacity
 * shows at once. The launch point hangs beside the missile, not below it, so it can finish its
 * pulse after the missile is destroyed. A frame lasts 0.25 s.
 */
#include "map/MapMissile.hpp"
#include "map/MapMissilePoint.hpp"
#include "map/MapMissilePointStrite.hpp"
#include "map/map_missile_asset.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/sprites/BaseSprite.hpp"
#include "tests/map/MapSceneTest.hpp"
#include "ui/controls/KText.hpp"
#include "ui/meshes/CurveMesh.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace Alpha::test {
namespace {

class MapMissileTest : public MapSceneTest {
protected:
    MapMissileTest() {
        // The asset has to be registered before Create, which builds the missile from it. The
        // parent is a member initialiser and so exists by now.
        RegisterMapMissileAsset(engine.Resources());
        missile = MapMissile::Create(&parent);
    }

    platform::SceneObject& parent = platform::SceneObject::Create("Content");
    MapMissile* missile = nullptr;
    CurveMesh& Curve() { return *missile->Curve(); }
};

TEST_F(MapMissileTest, TheAssetGivesTheCurveRocketBadgeNumberAndALaunchPointBesideIt) {
    ASSERT_NE(missile, nullptr);
    ASSERT_NE(missile->Curve(), nullptr);
    ASSERT_NE(missile->Sprite(), nullptr);
    ASSERT_NE(missile->LabelSprite(), nullptr);
    ASSERT_NE(missile->TextLabel(), nullptr);
    ASSERT_NE(missile->Point(), nullptr);
    // The point shares the missile's parent. As a child of the missile it would be destroyed along
    // with it.
    EXPECT_EQ(missile->Point()->transform().Parent(), &parent.transform());
    EXPECT_FLOAT_EQ(Curve().Color2().a, 0.3f);
    EXPECT_FLOAT_EQ(missile->StartingFactor, 0.1f);
}

TEST_F(MapMissileTest, TheFactorIsClampedAndOnlyAChangeMarksTheView) {
    struct Case {
        float set;
        float stored;
        bool dirty;
    };
    // The rows build on each other, so their order matters. 1.5 is stored as 1.0, and setting 1.0
    // next changes nothing: the clamped value is what gets compared. The first row also needs a
    // missile that does not start at 1.
    for (const Case& c : {Case{1.5f, 1.0f, true}, Case{1.0f, 1.0f, false}, Case{-2.0f, 0.0f, true},
                          Case{0.25f, 0.25f, true}, Case{0.25f, 0.25f, false}}) {
        // Clears the mark left by the row before, so that IsDirty answers for this SetFactor
        // alone.
        missile->UpdateView(true);
        missile->SetFactor(c.set);
        EXPECT_FLOAT_EQ(missile->Factor(), c.stored) << c.set;
        EXPECT_EQ(missile->IsDirty(), c.dirty) << c.set;
    }
}

TEST_F(MapMissileTest, AtFactorZeroTheRocketSitsAtTheStartingFactorAndTheBadgeAboveIt) {
    Curve().SetPoint0({0, 0});
    Curve().SetPoint1({300, 0});
    Curve().SetVector0({0, 180});
    Curve().SetVector1({0, 180});
    // Factor 0 is shown at StartingFactor, 0.1 of the way along the curve, and the curve's colour
    // factor follows the same shown value.
    missile->SetFactor(0.0f);
    missile->UpdateView(true);
    const platform::Vector2 expected = Curve().Interpolate(0.1f);
    const platform::Vector3 rocket = missile->Sprite()->Object().transform().LocalPosition();
    EXPECT_NEAR(rocket.x, expected.x, 1e-3f);
    EXPECT_NEAR(rocket.y, expected.y, 1e-3f);
    EXPECT_GT(rocket.y, 1.0f) << "along the arc, not at the launch site";
    // The badge keeps 15 units above the rocket, wherever the curve puts it.
    EXPECT_NEAR(missile->LabelSprite()->Object().transform().LocalPosition().y, expected.y + 15.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Curve().ColorFactor(), 0.1f);
    EXPECT_NEAR(missile->Point()->transform().Position().x, 0.0f, 1e-4f);
}

TEST_F(MapMissileTest, ADecorativeMissileShowsNoBadge) {
    missile->SetTurnsVisible(false);
    EXPECT_TRUE(missile->IsDirty());
    // The switch just marks the view; the badge object is turned off or on when the frame updates
    // it.
    Frames(1);
    EXPECT_FALSE(missile->LabelSprite()->Object().ActiveSelf());
    missile->SetTurnsVisible(true);
    Frames(1);
    EXPECT_TRUE(missile->LabelSprite()->Object().ActiveSelf());
}

TEST_F(MapMissileTest, OpacityZeroHidesCurveRocketBadgeNumberAndCircles) {
    missile->SetOpacity(0.0f);
    EXPECT_FLOAT_EQ(missile->Opacity(), 0.0f);
    EXPECT_FLOAT_EQ(missile->Sprite()->Color().a, 0.0f);
    EXPECT_FLOAT_EQ(missile->LabelSprite()->Color().a, 0.0f);
    EXPECT_FLOAT_EQ(missile->TextLabel()->Color().a, 0.0f);
    EXPECT_FLOAT_EQ(missile->Point()->Opacity, 0.0f);
    // A colour set after the fade must not bring the circle back: its own alpha of 1 is kept, but
    // the sprite shows it combined with the point's opacity of 0.
    missile->Point()->Circle(0)->SetColor({1, 0, 0, 1});
    EXPECT_FLOAT_EQ(missile->Point()->Circle(0)->Color().a, 1.0f) << "its own colour stays";
    EXPECT_FLOAT_EQ(missile->Point()->Circle(0)->Sprite()->Color().a, 0.0f);
}

TEST_F(MapMissileTest, TheDashesCrawlWithinOneDashWidth) {
    // The shift carries over from frame to frame and is kept as a remainder of this width, so each
    // result below depends on the one before.
    Curve().SetSegmentWidth(1.0f);
    missile->SegmentShiftSpeed = 3.0f;
    Frames(1);  // 0.25 s: 0.75
    EXPECT_FLOAT_EQ(Curve().SegmentShift(), 0.75f);
    Frames(1);  // 1.5 wraps to 0.5
    EXPECT_FLOAT_EQ(Curve().SegmentShift(), 0.5f);
    missile->SegmentShiftSpeed = 400.0f;
    Frames(1);  // 100.5 in one frame, no long loop
    EXPECT_NEAR(Curve().SegmentShift(), 0.5f, 1e-3f);
}

TEST_F(MapMissileTest, ACurveWithoutADashWidthLeavesItsDashesAndSaysSoOnce) {
    // A remainder by a width of zero has no usable value, so the shift is left as it was. The
    // error must come once, not in each of the three frames.
    Curve().SetSegmentWidth(0.0f);
    Curve().SetSegmentShift(0.4f);
    platform::LogCapture log;
    Frames(3);
    EXPECT_FLOAT_EQ(Curve().SegmentShift(), 0.4f);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
}

TEST_F(MapMissileTest, TheLaunchPointPulsesThreeCirclesAThirdApartAndOutlivesTheMissileBy2Point1Seconds) {
    Frames(1);
    MapMissilePoint& point = *missile->Point();
    EXPECT_TRUE(point.IsRunning());
    Frames(2);
    EXPECT_GT(point.Circle(0)->Scale().x, 0.0f);
    EXPECT_FLOAT_EQ(point.Circle(2)->Scale().x, 0.0f) << "waits 1.333 s";
    // 2.0 s since the start, so the third circle's wait of 1.333 s is over and it has begun to
    // grow.
    Frames(5);
    EXPECT_GT(point.Circle(2)->Scale().x, 0.0f);

    platform::WeakHandle<MapMissilePoint> handle(&point);
    platform::Destroy(&missile->Object());
    Frames(1);
    // The assertion comes before the next use of point, which would refer to a destroyed object if
    // the point had gone with the missile.
    ASSERT_TRUE(handle);
    // Stopping and going away are separate: the point starts no new pulses but stays until the
    // pulse under way has had time to end.
    EXPECT_FALSE(point.IsRunning());
    Frames(8);  // 2.0 s after
    EXPECT_TRUE(handle);
    Frames(2);
    EXPECT_FALSE(handle);
}

// A circle that waits for its first pulse, or whose last one is over, is not drawn at all.
TEST_F(MapMissileTest, ACircleIsDrawnOnlyWhileItPulses) {
    MapMissilePoint& point = *missile->Point();
    struct Step {
        const char* what;
        int frames;
        bool destroy;
        std::array<bool, 3> drawn;
    };
    // The steps share one running point, so their frames add up to 0, 0.5, 1.25 and 2.75 s. At
    // 1.25 s the second circle would be pulsing, as its wait is about 0.667 s, had the missile not
    // gone at 0.5 s. The last step is nine frames after the destroy, when the test above also
    // still finds the point.
    const Step steps[] = {
        {"none before the point runs", 0, false, {false, false, false}},
        {"0.5 s: the first pulses, the others wait a third and two thirds of a pulse", 2, false, {true, false, false}},
        {"the missile goes: the pulse under way goes on, the others never start", 3, true, {true, false, false}},
        {"2.75 s: the pulse is over, before the point goes", 6, false, {false, false, false}},
    };
    platform::WeakHandle<MapMissilePoint> handle(&point);
    for (const Step& step : steps) {
        if (step.destroy) {
            platform::Destroy(&missile->Object());
        }
        Frames(step.frames);
        // Checked in each step because point is a plain reference and is read just below.
        ASSERT_TRUE(handle) << step.what;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(point.Circle(i)->Sprite()->Renderer()->Enabled(), step.drawn[static_cast<std::size_t>(i)])
                << step.what << ", circle " << i;
        }
    }
}

TEST_F(MapMissileTest, TheFactorAndOpacityActionsEaseFromWhereTheMissileIs) {
    missile->SetFactor(0.2f);
    // The actions take a target and a duration but no start value: they begin from the 0.2 set
    // above and from the missile's present opacity, and run side by side.
    missile->RunAction(std::make_shared<MapMissile::ActionFactorTo>(0.6f, 1.0f));
    missile->RunAction(std::make_shared<MapMissile::ActionOpacityTo>(0.0f, 1.0f));
    Frames(3);
    // Both are halfway: 0.2 + 0.5 * (0.6 - 0.2) = 0.4, and opacity has gone from 1 to 0.5.
    EXPECT_NEAR(missile->Factor(), 0.4f, 1e-5f);
    EXPECT_NEAR(missile->Opacity(), 0.5f, 1e-5f);
    // Six frames are 1.5 s, longer than the actions last, so the values must stop exactly at their
    // targets.
    Frames(3);
    EXPECT_FLOAT_EQ(missile->Factor(), 0.6f);
    EXPECT_FLOAT_EQ(missile->Opacity(), 0.0f);
}

}  // namespace
}  // namespace Alpha::test
