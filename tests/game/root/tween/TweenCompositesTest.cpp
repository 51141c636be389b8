/*
 * Checks how tweens that hold other tweens share out time and progress, and how instants such as
 * callbacks behave inside them. A composite owns its children and turns its own progress into one
 * for each child: a Sequence by consecutive windows, a Union by shares of the longest, Repeat and
 * RepeatForever by passes. The first frame of an interval has progress 0, so a tween of n steps
 * needs n + 1 frames. Callbacks made with Mark add their name and frame to calls, which lets a
 * test check order and count.
 */
#include "game/root/tween/ChangeScale.hpp"
#include "game/root/tween/Delay.hpp"
#include "game/root/tween/DestroyObject.hpp"
#include "game/root/tween/Eases.hpp"
#include "game/root/tween/Repeat.hpp"
#include "game/root/tween/RepeatForever.hpp"
#include "game/root/tween/Sequence.hpp"
#include "game/root/tween/Union.hpp"
#include "game/root/tween/VectorBy.hpp"
#include "platform/io/errors.hpp"
#include "tests/game/root/tween/TweenTestSupport.hpp"

#include <gtest/gtest.h>

namespace Tween::test {
namespace {

using platform::Vector3;
using Calls = std::vector<std::string>;

class TweenCompositesTest : public TweenTest {
protected:
    void Run(std::shared_ptr<BaseTween> tween) { RunTween(node.transform(), std::move(tween)); }
    float X() const { return node.transform().LocalPosition().x; }
    float ScaleX() const { return node.transform().LocalScale().x; }
    // Returns a unique pointer because a composite takes ownership of its children.
    static std::unique_ptr<PositionTo> MoveX(float x, float duration) {
        return std::make_unique<PositionTo>(Vector3{x, 0, 0}, duration);
    }

    platform::SceneObject& node = Node();
};

TEST_F(TweenCompositesTest, SequenceOfOneInstantEndsOnItsFirstFrame) {
    // The action library's clock would take two frames (a total of 0 becoming the smallest
    // float).
    Run(std::make_shared<Sequence>(Mark("once")));
    Step();
    EXPECT_EQ(calls, Calls{"once@1"});
    EXPECT_EQ(Manager().TargetCount(), 0);
}

TEST_F(TweenCompositesTest, SequenceStartsEachChildWhereThePreviousLeftIt) {
    auto bounce = std::make_shared<Sequence>(std::make_unique<ScaleTo>(0.8f, 0.8f, 0.1f),
                                             std::make_unique<EaseElasticOut>(std::make_unique<ScaleTo>(1.0f, 1.0f, 0.4f)));
    // The duration is the sum of the children, 0.1 + 0.4.
    EXPECT_FLOAT_EQ(bounce->Duration(), 0.5f);
    Run(bounce);
    engine.Time().SetFixedStep(0.05f);
    // The first frame is at 0 and the second at 0.05 s, half way through the first child, so the
    // scale is between 1 and 0.8 at 0.9.
    Step(2);
    EXPECT_NEAR(ScaleX(), 0.9f, 1e-5f);
    Step(5);
    // 0.3 s: the first child ended at 0.8 and the elastic one runs at progress 0.5.
    const float g = Alpha::Ease::ElasticOut(0.5f, Alpha::Ease::DefaultElasticPeriod);
    EXPECT_NEAR(ScaleX(), 0.8f + 0.2f * g, 1e-4f);
}

TEST_F(TweenCompositesTest, LongFrameStillCallsTheInvokeItJumpsOver) {
    // The whole sequence lasts 0.5 s. The 10 s frame skips past the delay, the callback and the
    // move at once, yet the callback must still run, on frame 2, and the move must reach its end.
    Run(std::make_shared<Sequence>(std::make_unique<Delay>(0.25f), Mark("middle"), MoveX(4, 0.25f)));
    Step();
    engine.Time().SetFixedStep(10.0f);
    Step();
    EXPECT_EQ(calls, Calls{"middle@2"});
    EXPECT_EQ(X(), 4.0f);
}

TEST_F(TweenCompositesTest, ZeroWidthWindowGivesOne) {
    // The first child of no duration gets 1 on the first frame (the action library gives 0).
    Run(std::make_shared<Sequence>(std::make_unique<PositionTo>(Vector3{10, 0, 0}, 0.0f), MoveX(20, 100.0f)));
    Step();
    // The second child has 100 s to run, so the 10 can come only from the first.
    EXPECT_EQ(X(), 10.0f);
}

TEST_F(TweenCompositesTest, NegativeProgressGivesTheFirstChildLessThanZero) {
    auto sequence = std::make_unique<Sequence>(MoveX(10, 0.5f), MoveX(0, 0.5f));
    // The ease takes ownership of the sequence, so this reference is the way to reach it
    // afterwards. It is valid as long as the ease lives.
    Sequence& inner = *sequence;
    Run(std::make_shared<EaseBackIn>(std::move(sequence)));
    Step();
    // The first child's window is half of the total, so -0.05 becomes -0.05 / 0.5 = -0.1 for it,
    // and 10 * -0.1 is -1. Eases that swing below zero rely on this not being clamped.
    inner.Update(-0.05f);
    EXPECT_NEAR(X(), -1.0f, 1e-5f);
}

// The callback stops the sequence while the sequence is still in its own update. The move behind
// it must then get no progress at all, so x stays 0.
TEST_F(TweenCompositesTest, StoppingASequenceFromItsInvokeEndsTheUpdate) {
    auto later = MoveX(3, 0.5f);
    Run(std::make_shared<Sequence>(
        std::make_unique<InvokeAction<>>([this] { StopAllTweens(node.transform()); }), std::move(later)));
    Step(3);
    EXPECT_EQ(X(), 0.0f);
    EXPECT_EQ(Manager().TargetCount(), 0);
}

TEST_F(TweenCompositesTest, UnionGivesSharesAndAZeroLengthChildZeroAtTheStart) {
    auto scale = std::make_unique<ScaleTo>(3.0f, 0.5f);
    // The longest child sets the length of 1 s. The scale runs for half of it, and the last child
    // has no length.
    Run(std::make_shared<Union>(MoveX(4, 1.0f), std::move(scale), std::make_unique<PositionTo>(Vector3{0, 8, 0}, 0.0f, Space::Self, Axes::Y)));
    EXPECT_EQ(node.transform().LocalPosition().y, 0.0f);
    Step();
    EXPECT_EQ(node.transform().LocalPosition().y, 0.0f) << "progress 0 gives the zero-length child 0";
    // The next step is at 0.25 s: x is at a quarter of 4, the scale at half of its way from 1 to
    // 3, and the child without length is done.
    Step();
    EXPECT_EQ(X(), 1.0f);
    EXPECT_EQ(ScaleX(), 2.0f);
    EXPECT_EQ(node.transform().LocalPosition().y, 8.0f);
    Step();
    // The scale reached 3 at 0.5 s. Overwriting it shows that the finished child still writes on
    // the next frame.
    node.transform().SetLocalScale({9, 9, 9});
    Step();
    EXPECT_EQ(ScaleX(), 3.0f) << "the short child keeps receiving 1";
}

TEST_F(TweenCompositesTest, UnionCallsASingleUseInvokeOnceAndAReusableOneEveryFrame) {
    // A union of 0.75 s takes 4 frames, at 0, 0.25, 0.5 and 0.75 s, which is how often the
    // reusable callback runs.
    Run(std::make_shared<Union>(MoveX(4, 0.75f), Mark("once"), Mark("every", true)));
    Step(4);
    EXPECT_EQ(calls, (Calls{"once@1", "every@1", "every@2", "every@3", "every@4"}));
}

TEST_F(TweenCompositesTest, SingleUseInvokeIsCalledOnceInItsLife) {
    // Moved into shared ownership so that one object can be run twice and still be asked about
    // afterwards.
    auto invoke = std::shared_ptr<InvokeAction<>>(Mark("once").release());
    Run(invoke);
    Step();
    Run(invoke);
    Step();
    EXPECT_EQ(calls, Calls{"once@1"});
    EXPECT_TRUE(invoke->Invoked());
    int seen = 0;
    // The typed form keeps its argument, 7, and passes it to the callback.
    Run(std::make_shared<InvokeAction<int>>([&seen](const int& value) { seen = value; }, 7));
    Step();
    EXPECT_EQ(seen, 7);
}

TEST_F(TweenCompositesTest, RepeatRunsItsPassesAndKeepsItsErrorTexts) {
    // Each pass adds 2 to where the last one ended, so three passes of 0.5 s end at 6 after 1.5 s.
    Run(std::make_shared<Repeat>(std::make_unique<PositionBy>(Vector3{2, 0, 0}, 0.5f), 3));
    Step(4);
    // 0.75 s: one pass done (at 2), the second at half way.
    EXPECT_NEAR(X(), 3.0f, 1e-5f);
    Step(3);
    EXPECT_NEAR(X(), 6.0f, 1e-5f);
    EXPECT_EQ(Manager().TargetCount(), 0);
    // A count of 0 is refused in the constructor, with a text that points to the endless variant.
    try {
        Repeat zero(std::make_unique<Delay>(1.0f), 0);
        FAIL() << "times 0 accepted";
    } catch (const platform::ArgumentError& error) {
        EXPECT_STREQ(error.what(),
                     "The value of argument 'times' must be greater than zero. Perhaps you have wanted to use "
                     "TweenRepeatForever?");
    }
}

TEST_F(TweenCompositesTest, RepeatForeverDropsTheOvershoot) {
    Run(std::make_shared<RepeatForever>(std::make_unique<PositionBy>(Vector3{2, 0, 0}, 0.5f)));
    // These two frames reach 0.25 s. The 0.4 s frame then makes 0.65 s: the pass ends at x 2 and
    // the spare 0.15 s is lost, not carried into the next pass.
    Step(2);
    engine.Time().SetFixedStep(0.4f);
    Step();
    EXPECT_EQ(X(), 2.0f);
    engine.Time().SetFixedStep(0.25f);
    Step();
    EXPECT_EQ(X(), 2.0f) << "the new pass starts at progress 0";
    Step();
    EXPECT_EQ(X(), 3.0f);
    EXPECT_EQ(Manager().TargetCount(), 1);
}

TEST_F(TweenCompositesTest, DestroyObjectAtOnceOrAfterItsDelay) {
    // Weak handles compare equal to null once their object is destroyed, so the test can look at
    // them afterwards.
    const platform::WeakHandle<platform::SceneObject> now = &Node("Now");
    const platform::WeakHandle<platform::SceneObject> later = &Node("Later");
    Run(std::make_shared<DestroyObject>(now.Get()));
    Run(std::make_shared<DestroyObject>(later.Get(), 2.0f));
    Step();
    EXPECT_EQ(now, nullptr);
    EXPECT_NE(later, nullptr);
    // Eight frames so far are 1.75 s, as the first counts as 0, so the 2 s delay is still open.
    // Two more frames pass it.
    Step(7);
    EXPECT_NE(later, nullptr);
    Step(2);
    EXPECT_EQ(later, nullptr);
}

TEST_F(TweenCompositesTest, ElasticInOutReplacesAZeroPeriodByItsOwnFloat) {
    auto ease = std::make_shared<EaseElasticInOut>(MoveX(1, 1.0f), 0.0f);
    Run(ease);
    // Compared exactly, since the two floats differ by about 3e-8 and a tolerance would hide the
    // difference.
    EXPECT_EQ(ease->Parameter(), 0.45000002f);
    EXPECT_NE(ease->Parameter(), 0.45f) << "the action library's replacement is another float";
}

// An instant that records the progress it is given.
class Recorded final : public TweenInstant {
public:
    // Keeps a reference, so the vector must outlive the tween.
    explicit Recorded(std::vector<float>& seen) : _seen(seen) {}
    void Update(float f) override { _seen.push_back(f); }

private:
    std::vector<float>& _seen;
};

// A union of one instant has a length of 0, but the ease around it is an interval. It therefore
// takes two frames, passes on 0 and then 1, and leaves the manager after the second.
TEST_F(TweenCompositesTest, EaseAroundAZeroTotalCompositeAppliesZeroThenOne) {
    std::vector<float> seen;
    Run(std::make_shared<EaseSinOut>(std::make_unique<Union>(std::make_unique<Recorded>(seen))));
    Step();
    EXPECT_EQ(seen, std::vector<float>{0.0f});
    Step();
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 1.0f}));
    EXPECT_EQ(Manager().TargetCount(), 0);
}

}  // namespace
}  // namespace Tween::test
