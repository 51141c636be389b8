/*
 * Checks the actions that change a value over time: position, rotation, scale, colour and opacity,
 * along with jumps, drops, random moves and eases. The fixture holds one manager and one
 * RecordingTarget; tests start an action on it, step the manager and compare the target's values
 * part way and at the end. Progress is 0 in the first update whatever the delta, and only later
 * updates add time.
 */
#include "game/root/actions/ActionTo.hpp"
#include "game/root/actions/ActionDyeHard.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionJumpBy.hpp"
#include "game/root/actions/ActionJumpTo.hpp"
#include "game/root/actions/ActionOpacityTo.hpp"
#include "game/root/actions/ActionPositionDropTo.hpp"
#include "game/root/actions/ActionPositionRandom.hpp"
#include "game/root/actions/ActionScaleBy.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "platform/engine/Random.hpp"
#include "tests/game/root/actions/RecordingTarget.hpp"

#include <gtest/gtest.h>

namespace Alpha::test {
namespace {

using platform::Color;
using platform::Vector3;

class IntervalActionsTest : public ::testing::Test {
protected:
    // Runs the action and steps it: a first frame, then frames of `dt`.
    void Run(std::shared_ptr<Action> action, int frames, float dt = 0.25f) {
        // The first update below adds no time, so the elapsed time after this helper is frames *
        // dt: with the default delta, 2 frames are 0.5 s and 4 are a full second.
        target.RunAction(std::move(action));
        manager.Update(dt);
        for (int i = 0; i < frames; ++i) {
            manager.Update(dt);
        }
    }

    ActionManager manager;
    RecordingTarget target{manager};
};

TEST_F(IntervalActionsTest, ToActionAtItsEndMovesNothingButTakesItsTime) {
    target.position = {3, 4, 0};
    // The start equals the end, but the action must not finish early: after 0.75 s it is still
    // registered, and the last 0.25 s removes it.
    Run(std::make_shared<ActionPositionTo>(3.0f, 4.0f, 0.0f, 1.0f), 3);
    EXPECT_EQ(target.position, Vector3(3, 4, 0));
    EXPECT_EQ(manager.ActionCount(target), 1);
    manager.Update(0.25f);
    EXPECT_EQ(manager.ActionCount(target), 0);
}

struct TurnCase {
    float from;
    float to;
    // Signed turn in degrees, negative when the angle has to go down.
    float turn;
};

class RotateToTest : public IntervalActionsTest, public ::testing::WithParamInterface<TurnCase> {};

// Looks at the half way point, since the end alone would not tell which way the rotation went.
// From 350 to 10 it expects 350 + 20 / 2 = 360, while the long way round would be at 180. The
// angle is not wrapped back into one turn.
TEST_P(RotateToTest, TurnsTheShorterWayRound) {
    const TurnCase c = GetParam();
    target.rotation = {0, 0, c.from};
    Run(std::make_shared<ActionRotateTo>(Vector3{0, 0, c.to}, 1.0f), 2);
    EXPECT_NEAR(target.rotation.z, c.from + c.turn * 0.5f, 1e-4f);
}

// Covers crossing zero in both directions, the tie at exactly 180 degrees, which goes upwards, and
// a turn from 190 that passes 360 rather than going back down.
INSTANTIATE_TEST_SUITE_P(Turns, RotateToTest,
                         ::testing::Values(TurnCase{350, 10, 20}, TurnCase{10, 350, -20}, TurnCase{0, 180, 180},
                                           TurnCase{190, 0, 170}));

TEST_F(IntervalActionsTest, ScaleToTwoValuesEndsWithDepthOne) {
    target.scale = {2, 2, 5};
    // The third number is the duration, not a depth. With only two scale values given, z goes from
    // 5 to 1.
    Run(std::make_shared<ActionScaleTo>(3.0f, 4.0f, 1.0f), 4);
    EXPECT_EQ(target.scale, Vector3(3, 4, 1));
}

TEST_F(IntervalActionsTest, ScaleByOnOneAxisLeavesTheOthersToOtherCode) {
    Run(std::make_shared<ActionScaleBy>(0.2f, 1.0f, Axes::X), 1);
    // Plays the part of other code changing an axis the action does not own. Were the whole vector
    // written back, the 7 would be lost in the next update.
    target.scale.y = 7;
    manager.Update(0.75f);
    EXPECT_FLOAT_EQ(target.scale.x, 1.2f) << "added, not multiplied";
    EXPECT_EQ(target.scale.y, 7.0f);
    EXPECT_EQ(target.scale.z, 1.0f);
}

TEST_F(IntervalActionsTest, OpacityAndDyeOnOneTargetEachKeepTheirChannels) {
    target.color = {1, 1, 1, 1};
    target.RunAction(std::make_shared<ActionOpacityTo>(0.0f, 1.0f));
    // Runs beside the opacity action on the same colour. Its alpha of 1 must have no effect: alpha
    // follows the opacity down to 0, and this action changes only the other three channels.
    target.RunAction(std::make_shared<ActionDyeHard>(Color{0, 0, 0, 1}, 1.0f));
    manager.Update(0.0f);
    manager.Update(0.5f);
    EXPECT_EQ(target.color, Color(0.5f, 0.5f, 0.5f, 0.5f));
    manager.Update(0.5f);
    EXPECT_EQ(target.color, Color(0, 0, 0, 0));
}

TEST_F(IntervalActionsTest, ColorToDrivesAllFourChannels) {
    Run(std::make_shared<ActionColorTo>(Color{0, 0.5f, 1, 0}, 1.0f), 2);
    // Half way from white to the given colour, channel by channel: green goes from 1 to 0.5 and
    // stands at 0.75, while blue stays at 1.
    EXPECT_EQ(target.color, Color(0.5f, 0.75f, 1, 0.5f));
}

TEST_F(IntervalActionsTest, JumpWithNoJumpsHopsOnceAndTakesItsDepthAtOnce) {
    // Zero jumps are treated as one, so at half time x is half of 4 and y is at the full height of
    // 2. The depth of 3 is not spread over the jump but applied in the first step.
    auto jump = std::make_shared<ActionJumpBy>(Vector3{4, 0, 3}, 0, 2.0f, 1.0f);
    target.RunAction(jump);
    manager.Update(0.25f);
    EXPECT_EQ(target.position, Vector3(0, 0, 3));
    manager.Update(0.5f);
    EXPECT_EQ(target.position, Vector3(2, 2, 3)) << "the top of the one hop";
    manager.Update(0.5f);
    EXPECT_EQ(target.position, Vector3(4, 0, 3));
}

TEST_F(IntervalActionsTest, JumpToLandsOnItsEnd) {
    target.position = {1, 1, 1};
    // Three hops in 1 s from y = 1 to y = 3; the hop height must have come back to zero at the
    // end, so the comparison is exact.
    Run(std::make_shared<ActionJumpTo>(Vector3{5, 3, 1}, 3, 1.0f, 1.0f), 4);
    EXPECT_EQ(target.position, Vector3(5, 3, 1));
}

TEST_F(IntervalActionsTest, DropToBendsAndTakesItsDepthAtOnce) {
    // The last number bends the path: y uses it as an exponent of the progress and x uses its
    // inverse. The depth is set in the first step.
    target.RunAction(std::make_shared<ActionPositionDropTo>(Vector3{4, 4, 2}, 1.0f, 2.0f));
    manager.Update(0.25f);
    EXPECT_EQ(target.position, Vector3(0, 0, 2));
    manager.Update(0.25f);
    // x by sqrt(0.25), y by 0.25^2.
    EXPECT_EQ(target.position, Vector3(2, 0.25f, 2));
}

TEST_F(IntervalActionsTest, RandomMovePicksANewPointInTheRingEachStartAndKeepsTheDepth) {
    // A fixed seed makes the two random points the same in every run of the test.
    platform::Random::InitState(5);
    target.position = {0, 0, 7};
    const Vector3 center{10, 20, 0};
    std::vector<Vector3> ends;
    for (int run = 0; run < 2; ++run) {
        // Reset so that both rounds start from the same place and only the random choice can make
        // their ends differ.
        target.position = {0, 0, 7};
        Run(std::make_shared<ActionPositionRandom>(center, 2.0f, 3.0f, 0.5f), 2);
        ends.push_back(target.position);
        // The depth is left out of the distance, because the move keeps the target's own z of 7
        // and does not take the centre's.
        const float distance = Vector3::Distance({target.position.x, target.position.y, 0}, center);
        EXPECT_GE(distance, 2.0f - 1e-4f);
        EXPECT_LE(distance, 3.0f + 1e-4f);
        EXPECT_EQ(target.position.z, 7.0f);
    }
    EXPECT_NE(ends[0], ends[1]);
}

TEST_F(IntervalActionsTest, BackEaseOvershootsAndTheMoveExtrapolates) {
    target.RunAction(
        std::make_shared<ActionEaseBackOut>(std::make_unique<ActionPositionTo>(Vector3{10, 0, 0}, 1.0f)));
    manager.Update(0.25f);
    manager.Update(0.5f);
    // The ease returns more than 1 at half time and the move has to extrapolate past its end;
    // clamping the progress would stop it at 10.
    EXPECT_GT(target.position.x, 10.0f);
    manager.Update(0.5f);
    EXPECT_EQ(target.position.x, 10.0f);
}

TEST_F(IntervalActionsTest, StoppingAnEaseStopsTheWrappedAction) {
    auto move = std::make_unique<ActionPositionTo>(Vector3{10, 0, 0}, 1.0f);
    // Taken before ownership goes to the ease, which keeps the move alive, so the reference can
    // still be read after the stop.
    ActionPositionTo& wrapped = *move;
    auto ease = std::make_shared<ActionEaseSinIn>(std::move(move));
    target.RunAction(ease);
    EXPECT_EQ(wrapped.Target(), &target);
    target.StopAction(*ease);
    EXPECT_EQ(wrapped.Target(), nullptr);
}

TEST_F(IntervalActionsTest, ElasticInOutReplacesAZeroPeriodAtStart) {
    auto zero = std::make_shared<ActionEaseElasticInOut>(std::make_unique<ActionPositionTo>(Vector3{}, 1.0f), 0.0f);
    // The constructor stores the zero unchanged; the replacement happens when the action starts,
    // so the value has to be read on both sides of RunAction.
    EXPECT_EQ(zero->Parameter(), 0.0f);
    target.RunAction(zero);
    EXPECT_EQ(zero->Parameter(), 0.45f);
    ActionEaseRateOut rate(std::make_unique<ActionPositionTo>(Vector3{}, 1.0f));
    EXPECT_EQ(rate.Parameter(), 2.0f);
    // An ease changes the pace but not the length, so its duration is that of the action it wraps.
    EXPECT_FLOAT_EQ(ActionEaseSinOut(std::make_unique<ActionPositionTo>(Vector3{}, 0.3f)).Duration(), 0.3f);
}

}  // namespace
}  // namespace Alpha::test
