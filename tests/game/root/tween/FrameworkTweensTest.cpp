/*
 * Runs the framework's button bounces and its local move through the tween library and checks the
 * result frame by frame. The fixture resets the tween manager, starts the application object and
 * installs the hooks; after that the framework calls create tweens, and Frames moves them on by
 * 0.05 s a frame. Tests read the transform for the visible effect and the manager's tween count
 * for what is still running.
 */
#include "game/root/tween/FrameworkTweens.hpp"

#include "framework/core/FrameworkGame.hpp"
#include "framework/core/FrameworkHelp.hpp"
#include "game/root/tween/TweenManager.hpp"
#include "game/root/tween/tween_extensions.hpp"
#include "platform/engine/SceneObject.hpp"
#include "tests/framework/core/ToolkitFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace Tween {
namespace {

// The framework's application object on its core asset, with the library's hooks installed:
// tweens advance only through the object's per-frame step.
class FrameworkTweensTest : public Ostra::testing::ToolkitFixture {
protected:
    // The order matters: the manager is reset before anything can add a tween, the core asset is
    // registered before Instance() is first asked for, and the hooks go in last.
    FrameworkTweensTest() {
        TweenManager::ResetInstance();
        engine->Time().SetFixedStep(0.05f);
        Ostra::FrameworkGame::RegisterCoreAsset(engine->Resources());
        Ostra::FrameworkGame::Instance();
        FrameworkTweens::Install();
    }
    ~FrameworkTweensTest() override { TweenManager::ResetInstance(); }

    // Steps `frames` frames and answers the smallest and largest x scale seen.
    std::pair<float, float> Watch(platform::Transform& transform, int frames) {
        // The scale before the first frame counts too, so the range includes the starting value.
        float low = transform.LocalScale().x;
        float high = low;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            low = std::min(low, transform.LocalScale().x);
            high = std::max(high, transform.LocalScale().x);
        }
        return {low, high};
    }

    // GetTweenTarget adds a target component if the object has none, so even asking for the count
    // can change the object.
    int Running(platform::Transform& transform) { return TweenManager::Instance().TweenCount(GetTweenTarget(transform)); }
};

TEST_F(FrameworkTweensTest, InnerBounceDipsAndSettlesAtScaleOneUnderTag96) {
    platform::Transform& button = platform::SceneObject::Create("Button").transform();
    // The odd z of 3 would show a bounce that wrote the z scale as well.
    button.SetLocalScale({1.0f, 1.0f, 3.0f});
    Ostra::FrameworkHelp::BounceInner(button);
    EXPECT_EQ(Running(button), 1);

    // 20 frames of 0.05 s make 1 s, well past the end of the bounce.
    const auto [low, high] = Watch(button, 20);
    EXPECT_NEAR(low, 0.8f, 0.03f);
    EXPECT_LT(high, 1.2f);
    EXPECT_EQ(Running(button), 0) << "0.5 s in all";
    EXPECT_EQ(button.LocalScale(), platform::Vector3(1.0f, 1.0f, 3.0f)) << "x and y only";

    Ostra::FrameworkHelp::BounceInner(button);
    // A tag that does not match leaves the bounce running; 96 then ends it.
    StopTween(button, 69);
    EXPECT_EQ(Running(button), 1);
    StopTween(button, 96);
    EXPECT_EQ(Running(button), 0);
}

TEST_F(FrameworkTweensTest, OuterBounceGrowsSettlesAndReplacesARunningBounce) {
    platform::Transform& button = platform::SceneObject::Create("Button").transform();
    // One frame leaves this bounce unfinished, so the outer one has something to replace.
    Ostra::FrameworkHelp::BounceInner(button);
    Frames(1);
    Ostra::FrameworkHelp::BounceOuter(button);
    EXPECT_EQ(Running(button), 1) << "the inner bounce was stopped";
    StopTween(button, 96);
    EXPECT_EQ(Running(button), 1) << "the running one is tagged 69";

    EXPECT_GT(Watch(button, 20).second, 1.15f);
    EXPECT_EQ(Running(button), 0) << "0.7 s in all";
    EXPECT_FLOAT_EQ(button.LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(button.LocalScale().y, 1.0f);
}

// The scroll view's jump: an eased move of the local position that a later stop cuts short.
TEST_F(FrameworkTweensTest, TheJumpEasesTheLocalPositionAndStopsOnRequest) {
    platform::Transform& content = platform::SceneObject::Create("Content").transform();
    Ostra::IFrameworkTweens& tweens = *Ostra::FrameworkGame::Tweens();
    ASSERT_TRUE(tweens.MoveLocalTo(content, {100.0f, -40.0f, 0.0f}, 0.5f));
    Frames(2);
    const float early = content.LocalPosition().x;
    EXPECT_GE(early, 50.0f) << "eased: a linear move would be at 20 or less";
    EXPECT_LT(early, 100.0f);
    // With the two frames before, 14 frames make 0.7 s, past the 0.5 s move, so the end must be
    // exact.
    Frames(12);
    EXPECT_EQ(content.LocalPosition(), platform::Vector3(100.0f, -40.0f, 0.0f));

    ASSERT_TRUE(tweens.MoveLocalTo(content, {0.0f, 0.0f, 0.0f}, 0.5f));
    // One frame in, the 0.5 s move back is still running when it is stopped; five more frames must
    // then change nothing.
    Frames(1);
    ASSERT_TRUE(tweens.StopAll(content));
    const platform::Vector3 stopped = content.LocalPosition();
    Frames(5);
    EXPECT_EQ(content.LocalPosition(), stopped);
    EXPECT_EQ(Running(content), 0);
}

}  // namespace
}  // namespace Tween
