/*
 * Checks what the tweens for position, rotation and colour write to a node, mostly by stopping
 * part way and comparing exact values. Tests hand a tween to Run, or to RunOnGraphic for colours,
 * which start it on the shared node and step the manager. Several tests write to the node between
 * steps, to prove that a tween leaves alone the axes or channels it does not own.
 */
#include "game/root/tween/ChangeColor.hpp"
#include "game/root/tween/ChangePosition.hpp"
#include "game/root/tween/ColorTarget.hpp"
#include "game/root/tween/ColorTo.hpp"
#include "game/root/tween/JumpBy.hpp"
#include "game/root/tween/OpacityTo.hpp"
#include "game/root/tween/PositionDropTo.hpp"
#include "game/root/tween/PositionRandom.hpp"
#include "game/root/tween/RotationTo.hpp"
#include "platform/engine/Graphic.hpp"
#include "platform/engine/Quaternion.hpp"
#include "platform/engine/Random.hpp"
#include "tests/game/root/tween/TweenTestSupport.hpp"

#include <gtest/gtest.h>

namespace Tween::test {
namespace {

using platform::Color;
using platform::Vector3;

// Holds one node for the whole test, so a second tween starts from what the first one left.
class PropertyTweensTest : public TweenTest {
protected:
    // Runs the tween on the node and steps a first frame and `frames` frames of 0.25 s.
    void Run(std::shared_ptr<BaseTween> tween, int frames) {
        RunTween(node.transform(), std::move(tween));
        // The extra step is the first frame, which shows progress 0. With a 1 s tween, 2 frames
        // therefore end at progress 0.5, and 4 frames finish it.
        Step(frames + 1);
    }
    Vector3 At() const { return node.transform().LocalPosition(); }

    platform::SceneObject& node = Node();
};

TEST_F(PropertyTweensTest, EmptyMaskMovesNothingButTakesItsTime) {
    // A change of 0 on x gives an empty mask. After 3 quarters of the second the target is still
    // held; the fourth ends the tween and the target goes.
    auto still = ChangePosition::ByX(0, 1.0f);
    EXPECT_EQ(std::static_pointer_cast<PositionBy>(still)->Mask(), Axes::None);
    Run(still, 3);
    EXPECT_EQ(At(), Vector3(0, 0, 0));
    EXPECT_EQ(Manager().TargetCount(), 1);
    Step();
    EXPECT_EQ(Manager().TargetCount(), 0);
}

TEST_F(PropertyTweensTest, ByMaskComesFromTheNonZeroChangesSoOtherAxesStayFree) {
    Run(std::make_shared<PositionBy>(0.0f, 5.0f, 0.0f, 1.0f), 2);
    // Another writer moves x and z half way through. The tween adds its 5 on y alone, so 7 and 3
    // survive to the end.
    node.transform().SetLocalPosition({7, node.transform().LocalPosition().y, 3});
    Step(2);
    EXPECT_EQ(At(), Vector3(7, 5, 3));
}

TEST_F(PropertyTweensTest, ToWithMaskXLeavesYToOthers) {
    node.transform().SetLocalPosition({10, 20, 0});
    // Half way from 10 to 50 is 30. The 99 for y is ignored because the mask holds X only, and so
    // is the 21 written to y below.
    Run(std::make_shared<PositionTo>(Vector3{50, 99, 0}, 1.0f, Space::Self, Axes::X), 2);
    EXPECT_EQ(At(), Vector3(30, 20, 0));
    node.transform().SetLocalPosition({30, 21, 0});
    Step(2);
    EXPECT_EQ(At(), Vector3(50, 21, 0));
}

TEST_F(PropertyTweensTest, WorldSpaceWritesTheWorldPosition) {
    // With the parent at x 100, world x 110 is local x 10; a write in local space would end at
    // world 210.
    auto& parent = Node("Parent");
    parent.transform().SetLocalPosition({100, 0, 0});
    node.SetParent(&parent, false);
    Run(ChangePosition::To(110, 0, 0, 0.0f, Space::World), 1);
    EXPECT_EQ(node.transform().Position(), Vector3(110, 0, 0));
    EXPECT_EQ(At(), Vector3(10, 0, 0));
}

// One turn between two angles in degrees; change is the signed turn expected for the whole tween.
struct TurnCase {
    const char* name;
    RotationDirection direction;
    float from;
    float to;
    float change;
};

class RotationToTest : public PropertyTweensTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(RotationToTest, FitsTheChangeToTheDirection) {
    const TurnCase c = GetParam();
    // Steps from axis 0 to axis 2, so x and z are tested and y is not.
    for (int axis = 0; axis < 3; axis += 2) {
        Vector3 from;
        Vector3 to;
        (axis == 0 ? from.x : from.z) = c.from;
        (axis == 0 ? to.x : to.z) = c.to;
        node.transform().SetLocalEulerAngles(from);
        auto turn = std::make_shared<RotationTo>(to, 1.0f, c.direction);
        RunTween(node.transform(), turn);
        // The first frame and two of 0.25 s bring the 1 s turn to progress 0.5.
        Step(3);
        // Half way: start + change / 2, as the node normalises it into [0, 360).
        const float expected = platform::NormalizeAngle(c.from + c.change * 0.5f);
        const Vector3 now = node.transform().LocalEulerAngles();
        EXPECT_NEAR(axis == 0 ? now.x : now.z, expected, 1e-3f) << c.name << (axis == 0 ? " x" : " z");
        // Half of the turn is still to come; without this it would go on writing angles while the
        // next axis is tested.
        StopAllTweens(node.transform());
    }
}

// Clockwise lowers the angle here and Counterclockwise raises it. From 350 to 10, Clockwise turns
// by -340 and is at 350 - 170 = 180 half way, while the other two turn by 20 and pass 0 at that
// moment.
INSTANTIATE_TEST_SUITE_P(Directions, RotationToTest,
                         ::testing::Values(TurnCase{"Shortest", RotationDirection::ShortestArc, 350, 10, 20},
                                           TurnCase{"Clockwise", RotationDirection::Clockwise, 350, 10, -340},
                                           TurnCase{"Counterclockwise", RotationDirection::Counterclockwise, 350, 10, 20},
                                           TurnCase{"ClockwiseBack", RotationDirection::Clockwise, 10, 350, -20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropertyTweensTest, RotationToWrapsXAndYButNotZBeforeTheDirection) {
    // To 720 by the shortest arc: x is pre-wrapped (720 -> 360 -> 0: no turn), z is not
    // (720 -> 360 by the direction rule alone: one full turn).
    RunTween(node.transform(), std::make_shared<RotationTo>(Vector3{720, 0, 720}, 1.0f));
    Step(3);
    const Vector3 half = node.transform().LocalEulerAngles();
    EXPECT_NEAR(half.x, 0.0f, 1e-3f);
    EXPECT_NEAR(half.z, 180.0f, 1e-3f);
}

// A jump count of 0 still gives one hop. Half way is its top: x and z are at half of 4 and 2, and
// y is at the full height of 3.
TEST_F(PropertyTweensTest, JumpWithNoJumpsHopsOnceAtItsHeight) {
    Run(std::make_shared<JumpBy>(Vector3{4, 0, 2}, 0, 3.0f, 1.0f), 2);
    EXPECT_EQ(At(), Vector3(2, 3, 2));
}

// At progress 0.25, x follows the root, 8 * 0.5 = 4, and y the power, 16 * 0.25 * 0.25 = 1, so the
// node moves sideways first and falls late.
TEST_F(PropertyTweensTest, DropToCoversTheRootAndThePower) {
    Run(std::make_shared<PositionDropTo>(Vector3{8, 16, 0}, 1.0f, 2.0f), 1);
    EXPECT_EQ(At(), Vector3(4, 1, 0));
}

TEST_F(PropertyTweensTest, RandomPointLiesInTheRingAndKeepsTheDepth) {
    // A fixed seed makes the random point the same in each run.
    platform::Random::InitState(9);
    node.transform().SetLocalPosition({0, 0, 4});
    // The point lies between 1 and 2 from (10, 10). The duration of 0.25 s is one frame, so the
    // move has ended when it is measured.
    Run(std::make_shared<PositionRandom>(Vector3{10, 10, 0}, 1.0f, 2.0f, 0.25f), 1);
    const float distance = Vector3::Distance({At().x, At().y, 0}, {10, 10, 0});
    EXPECT_GE(distance, 1.0f - 1e-4f);
    EXPECT_LE(distance, 2.0f + 1e-4f);
    EXPECT_EQ(At().z, 4.0f);
}

// Adds a graphic to the shared node and starts tweens through it, so that the target takes its
// colour from the graphic.
class ColorTweensTest : public PropertyTweensTest {
protected:
    void RunOnGraphic(std::shared_ptr<BaseTween> tween, int frames) {
        RunTween(graphic, std::move(tween));
        Step(frames + 1);
    }
    platform::Graphic& graphic = node.AddComponent<platform::Graphic>();
};

// Integer changes count in 255ths: 255 on red adds 1.0, and the zeros leave the other channels at
// 0.5.
TEST_F(ColorTweensTest, IntColourByChangesOneChannelByAWhole) {
    graphic.SetColor({0, 0.5f, 0.5f, 0.5f});
    RunOnGraphic(std::make_shared<ColorBy>(255, 0, 0, 0, 1.0f), 4);
    EXPECT_EQ(graphic.Color(), Color(1, 0.5f, 0.5f, 0.5f));
}

TEST_F(ColorTweensTest, ColourToFromBytesEndsAtThoseBytes) {
    RunOnGraphic(std::make_shared<ColorTo>(platform::Color32{128, 0, 0, 255}, 0.0f), 1);
    EXPECT_EQ(graphic.Color(), Color(128.0f / 255.0f, 0, 0, 1));
    // The second tween starts from the first one's result and sets green alone, so red stays at
    // 128 / 255.
    RunOnGraphic(ChangeColor::ToG(0.25f, 0.0f), 1);
    EXPECT_EQ(graphic.Color(), Color(128.0f / 255.0f, 0.25f, 0, 1));
}

TEST_F(ColorTweensTest, OpacityFadesAlphaWhileTheTintFollowsTheTarget) {
    RunOnGraphic(std::make_shared<OpacityTo>(0.0f, 1.0f), 2);
    // Alpha is at 0.5 here and is written back as it is while the tint changes. The next step
    // brings progress to 0.75, so alpha falls to 0.25 and the new tint stays.
    graphic.SetColor({0.2f, 0.3f, 0.4f, graphic.Color().a});
    Step();
    EXPECT_EQ(graphic.Color(), Color(0.2f, 0.3f, 0.4f, 0.25f));
}

}  // namespace
}  // namespace Tween::test
