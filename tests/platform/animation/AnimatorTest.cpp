/*
 * Checks that clips advance with frame time, call back when they end, and hold still at zero speed
 * or while disabled. Both end callbacks append to `ends`, so the tests read there which clips
 * ended and in what order.
 */
#include "platform/animation/Animator.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::test {
namespace {

class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() : animator(SceneObject::Create("Root").AddComponent<Animator>()) {
        animator.AddClip("In", 0.5f, [this] { ends.push_back("In"); });
        animator.AddClip("Out", 0.25f, [this] {
            ends.push_back("Out");
            animator.Play("In");
        });
    }

    Animator& animator;
    std::vector<std::string> ends;
};

TEST_F(AnimatorTest, AClipEndsAfterItsLengthAndItsEndMayStartTheNext) {
    animator.Play("Out");
    Frames(1);
    EXPECT_EQ(ends, std::vector<std::string>{"Out"});
    EXPECT_EQ(animator.CurrentClip(), "In");
    // "In" was started by the end of "Out" and lasts 0.5 s, which is two 0.25 s frames: the first
    // leaves it running, the second ends it.
    Frames(1);
    EXPECT_TRUE(animator.IsPlaying());
    Frames(1);
    EXPECT_EQ(ends, (std::vector<std::string>{"Out", "In"}));
    EXPECT_FALSE(animator.IsPlaying());
}

TEST_F(AnimatorTest, SpeedZeroAndDisablingFreezeTheClip) {
    animator.Play("In");
    animator.SetSpeed(0.0f);
    Frames(4);
    EXPECT_TRUE(ends.empty());
    animator.SetSpeed(1.0f);
    animator.SetEnabled(false);
    Frames(4);
    EXPECT_TRUE(ends.empty());
    animator.SetEnabled(true);
    // The eight frozen frames used up none of the clip, so it still needs its full two.
    Frames(2);
    EXPECT_EQ(ends, std::vector<std::string>{"In"});

    LogCapture log;
    EXPECT_FALSE(animator.Play("Missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Missing"));
    EXPECT_EQ(animator.CurrentClip(), "In");
}

}  // namespace
}  // namespace platform::test
