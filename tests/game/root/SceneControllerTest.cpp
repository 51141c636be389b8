/*
 * Steps position actions frame by frame through the scene controller and checks when they advance,
 * finish, stop or are refused. An action starts on an action object or a transform wrapper, and
 * the outcome is read from the position, the action's target or the manager's target count. The
 * timing tests rely on frames of 0.25 s whose first tick spends no time.
 */
#include "game/root/SceneController.hpp"

#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionObject.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTransformTarget.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "tests/game/root/RootTestSupport.hpp"

#include <gtest/gtest.h>

namespace Alpha::test {
namespace {

using platform::SceneObject;
using platform::Vector3;

class SceneControllerTest : public RootTest {};

TEST_F(SceneControllerTest, MoveOfOneSecondEndsOnTheFrameAfterOneSecondOfScaledTime) {
    auto& control = SceneObject::Create("Control").AddComponent<ActionObject>();
    Frames(1);
    control.RunAction(std::make_shared<ActionPositionTo>(Vector3{8, 0, 0}, 1.0f));
    // The first frame applies progress 0; four frames of 0.25 s then make the second.
    Frames(4);
    // One tick at progress 0 and three of 0.25 s give progress 0.75, and 0.75 * 8 = 6.
    EXPECT_NEAR(control.Position().x, 6.0f, 1e-5f);
    Frames(1);
    EXPECT_EQ(control.Position(), Vector3(8, 0, 0));
    // The target is dropped in the same frame that applies the end position, not one frame later.
    EXPECT_EQ(Manager().TargetCount(), 0);
}

TEST_F(SceneControllerTest, TimeScaleZeroHoldsActions) {
    auto& control = SceneObject::Create("Control").AddComponent<ActionObject>();
    Frames(1);
    control.RunAction(std::make_shared<ActionPositionTo>(Vector3{8, 0, 0}, 1.0f));
    Frames(1);
    engine.Time().SetTimeScale(0.0f);
    Frames(20);
    EXPECT_EQ(control.Position(), Vector3(0, 0, 0));
    engine.Time().SetTimeScale(1.0f);
    Frames(2);
    // The frozen frames added no scaled time, so two frames of 0.25 s give progress 0.5, and 0.5 *
    // 8 = 4.
    EXPECT_NEAR(control.Position().x, 4.0f, 1e-5f);
}

TEST_F(SceneControllerTest, InstanceIsFoundAmongTheLoadedObjects) {
    EXPECT_EQ(SceneController::Instance(), controller);
    platform::DestroyImmediate(&controller->Object());
    EXPECT_EQ(SceneController::Instance(), nullptr);
    platform::LogCapture log;
    auto& control = SceneObject::Create("Control").AddComponent<ActionObject>();
    auto move = std::make_shared<ActionPositionTo>(Vector3{8, 0, 0}, 1.0f);
    control.RunAction(move);
    // A null target shows that the action was never started; the refusal is logged rather than
    // thrown.
    EXPECT_EQ(move->Target(), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "no SceneController"));
}

TEST_F(SceneControllerTest, AfterQuitNothingIsRunNorLookedUp) {
    auto& node = SceneObject::Create("Node");
    // Built before the quit, so that the run is what happens after shutdown.
    auto wrapper = std::make_shared<ActionTransformTarget>(node.transform());
    engine.Quit();
    EXPECT_TRUE(SceneController::IsShuttingDown());
    auto move = std::make_shared<ActionPositionTo>(Vector3{8, 0, 0}, 1.0f);
    wrapper->RunAction(move);
    EXPECT_EQ(move->Target(), nullptr);
}

TEST_F(SceneControllerTest, DestroyingAControlStopsItsActionsWithoutTheirCallbacks) {
    auto& control = SceneObject::Create("Control").AddComponent<ActionObject>();
    bool called = false;
    // The callback sits behind a 0.5 s move. The five frames after the destruction are 1.25 s,
    // long enough to reach it if the sequence were still running.
    control.RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionPositionTo>(Vector3{8, 0, 0}, 0.5f),
        std::make_unique<ActionCallFunc>([&called](IActionTarget*) { called = true; })));
    Frames(1);
    platform::Destroy(&control.Object());
    Frames(5);
    EXPECT_FALSE(called);
    EXPECT_EQ(Manager().TargetCount(), 0);
}

TEST_F(SceneControllerTest, SceneComponentCachesItsTransform) {
    auto& control = SceneObject::Create("Control").AddComponent<ActionObject>();
    platform::Transform& first = control.transform();
    // Comparing addresses shows that both calls return the same transform object, not an equal
    // copy.
    EXPECT_EQ(&control.transform(), &first);
    EXPECT_EQ(&first, &control.Object().transform());
}

}  // namespace
}  // namespace Alpha::test
