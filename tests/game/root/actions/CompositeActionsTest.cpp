/*
 * Checks the actions that are built from other actions: sequences, unions, repeats and endless
 * repeats, and how each shares out time among its children. Call and MoveX make the children, and
 * composites take ownership of them. Frame moves the manager on and counts the frames, so the call
 * log tells both which callback ran and in which frame. As with single actions, the first frame
 * only shows the start whatever its delta, so elapsed time is counted from the second frame.
 */
#include "game/root/actions/ActionCallEventHandler.hpp"
#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionBy.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/actions/ActionRepeat.hpp"
#include "game/root/actions/ActionRepeatForever.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionUnion.hpp"
#include "platform/io/errors.hpp"
#include "tests/game/root/actions/RecordingTarget.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace Alpha::test {
namespace {

using platform::Vector3;

class CompositeActionsTest : public ::testing::Test {
protected:
    // Logs the name with the number of the current frame, as in "cb@2", before running the extra
    // step. This lets a test tell a callback that fired twice in one frame from one that fired in
    // two frames.
    std::unique_ptr<ActionCallFunc> Call(std::string name, std::function<void()> extra = {}) {
        return std::make_unique<ActionCallFunc>([this, name, extra](IActionTarget*) {
            calls.push_back(name + "@" + std::to_string(frame));
            if (extra) {
                extra();
            }
        });
    }
    static std::unique_ptr<ActionPositionTo> MoveX(float x, float duration) {
        return std::make_unique<ActionPositionTo>(Vector3{x, 0, 0}, duration);
    }
    // The counter goes up before the update so that callbacks in the first update are logged as
    // frame 1.
    void Frame(float dt) {
        ++frame;
        manager.Update(dt);
    }

    ActionManager manager;
    RecordingTarget target{manager};
    std::vector<std::string> calls;
    int frame = 0;
};

using Calls = std::vector<std::string>;

TEST_F(CompositeActionsTest, LongFrameFinishesSkippedChildrenAndCarriesTheRest) {
    // In all 1 s: a wait of 0.5, an instant and a move of 0.5. The second frame brings 0.7 s,
    // which finishes the wait, fires the callback and leaves 0.2 s for the move: 0.2 / 0.5 * 10 =
    // 4.
    target.RunAction(std::make_shared<ActionSequence>(std::make_unique<ActionDelay>(0.5f), Call("cb"), MoveX(10, 0.5f)));
    Frame(0.016f);
    Frame(0.7f);
    EXPECT_EQ(calls, Calls{"cb@2"});
    EXPECT_NEAR(target.position.x, 4.0f, 1e-5f);
}

TEST_F(CompositeActionsTest, FinalCallbackRunsInTheFrameTheSequenceEndsAndItIsRemovedThen) {
    target.RunAction(std::make_shared<ActionSequence>(MoveX(10, 0.5f), Call("done")));
    Frame(0.25f);
    Frame(0.25f);
    // Two frames have passed but only 0.25 s counts, so the move is half done and the callback
    // behind it has to wait.
    EXPECT_TRUE(calls.empty());
    Frame(0.25f);
    EXPECT_EQ(calls, Calls{"done@3"});
    EXPECT_EQ(target.position, Vector3(10, 0, 0));
    EXPECT_EQ(manager.TargetCount(), 0);
}

TEST_F(CompositeActionsTest, FirstChildCallbackFiresOnceOnTheFirstFrame) {
    // A looped movement that resets its position first: the reset must not run again
    // when the sequence moves past it.
    auto loop = std::make_shared<ActionRepeatForever>(
        std::make_unique<ActionSequence>(Call("reset"), MoveX(10, 0.5f)));
    target.RunAction(loop);
    for (int i = 0; i < 4; ++i) {
        Frame(0.25f);
    }
    // Cycle 1: frames 1-3 (0.5 s plus the first frame); cycle 2 restarts on frame 3.
    EXPECT_EQ(calls, (Calls{"reset@1", "reset@3"}));
}

TEST_F(CompositeActionsTest, CallbackStoppingTheSequenceLeavesTheRestUntouched) {
    auto move = MoveX(10, 0.5f);
    // The callback stops the very sequence that is being stepped. The sequence must notice this on
    // return and leave the later children alone, or "never" would be logged in the same frame.
    target.RunAction(std::make_shared<ActionSequence>(Call("stop", [this] { target.StopAllActions(); }), Call("never"),
                                                      std::move(move)));
    Frame(0.25f);
    // Long enough to finish the whole sequence if it were still registered.
    Frame(10.0f);
    EXPECT_EQ(calls, Calls{"stop@1"});
    EXPECT_TRUE(target.positions.empty());
    EXPECT_EQ(manager.TargetCount(), 0);
}

TEST_F(CompositeActionsTest, AllZeroSequenceRunsEveryChildInItsFirstStep) {
    // The total duration is 0, so no child has a share of the time to wait for; all three run in
    // order in the first step and the sequence is removed in that frame.
    target.RunAction(std::make_shared<ActionSequence>(Call("one"), Call("two"), Call("three")));
    Frame(0.016f);
    EXPECT_EQ(calls, (Calls{"one@1", "two@1", "three@1"}));
    EXPECT_EQ(manager.TargetCount(), 0);
}

TEST_F(CompositeActionsTest, ZeroWidthWindowGivesZeroThenOne) {
    target.position = {2, 0, 0};
    // Over 100 s the zero-length child's share (the smallest float / 100) rounds to 0.
    target.RunAction(std::make_shared<ActionSequence>(MoveX(10, 0.0f), MoveX(20, 100.0f)));
    Frame(0.25f);
    // The first entry is checked, not the final position, because both children can write to the
    // target within one frame.
    EXPECT_EQ(target.positions.front(), Vector3(2, 0, 0));
    // Cleared so that the first entry below comes from the second frame, when the zero-length move
    // is set to its end before the long move continues.
    target.positions.clear();
    Frame(0.25f);
    EXPECT_EQ(target.positions.front(), Vector3(10, 0, 0)) << "the zero-length move ends at its end";
}

TEST_F(CompositeActionsTest, NegativeProgressGivesTheFirstChildAValueBelowZero) {
    auto sequence = std::make_unique<ActionSequence>(MoveX(10, 0.5f), MoveX(0, 0.5f));
    // Stays valid after the move below because the ease owns the sequence for as long as it runs.
    ActionSequence& inner = *sequence;
    target.RunAction(std::make_shared<ActionEaseBackIn>(std::move(sequence)));
    Frame(0.0f);
    // Feeds the value in by hand, as an ease that swings below zero would do. The sequence must
    // pass it on to its first child without clamping it.
    inner.Update(-0.05f);
    // -0.05 of the sequence is -0.1 of its first half: 10 * -0.1.
    EXPECT_NEAR(target.position.x, -1.0f, 1e-5f);
}

TEST_F(CompositeActionsTest, UnionSetsFinishedChildrenToTheirEndEachFrame) {
    target.RunAction(std::make_shared<ActionUnion>(MoveX(10, 1.0f), std::make_unique<ActionScaleTo>(3.0f, 0.5f)));
    Frame(0.25f);
    // Elapsed time is now 0.5 s, the full length of the scaling but only half of the move.
    Frame(0.5f);
    EXPECT_EQ(target.scale, Vector3(3, 3, 3));
    // Overwritten from outside to prove that the finished child writes its end value again in the
    // next frame, and does not merely leave it in place.
    target.scale = {9, 9, 9};
    Frame(0.25f);
    EXPECT_EQ(target.scale, Vector3(3, 3, 3)) << "set again while the longer child runs";
    EXPECT_NEAR(target.position.x, 7.5f, 1e-5f);
    Frame(0.25f);
    EXPECT_EQ(manager.TargetCount(), 0);
}

TEST_F(CompositeActionsTest, UnionCallbackFiresOnItsFirstUpdateOnly) {
    target.RunAction(std::make_shared<ActionUnion>(MoveX(10, 1.0f), Call("cb")));
    // Six frames run past the end of the 1 s move, so a callback repeated with each later update
    // of the union would show up in the log.
    for (int i = 0; i < 6; ++i) {
        Frame(0.25f);
    }
    EXPECT_EQ(calls, Calls{"cb@1"});
}

TEST_F(CompositeActionsTest, UnionStoppedByItsCallbackUpdatesNoFurtherChild) {
    // The callback comes first on purpose: the move after it must get no update once the union has
    // been stopped.
    target.RunAction(std::make_shared<ActionUnion>(Call("stop", [this] { target.StopAllActions(); }), MoveX(10, 1.0f)));
    Frame(0.25f);
    EXPECT_TRUE(target.positions.empty());
}

TEST_F(CompositeActionsTest, RepeatRestartsTheChildAtEachBoundary) {
    target.RunAction(std::make_shared<ActionRepeat>(std::make_unique<ActionPositionBy>(Vector3{10, 0, 0}, 1.0f), 3));
    // Uses up the first step, so the two frames of 1.5 s count in full.
    Frame(0.0f);
    Frame(1.5f);
    // The first repetition ends at 10, the second starts there and is half done.
    EXPECT_NEAR(target.position.x, 15.0f, 1e-4f);
    // Reaches 3 s. The third repetition starts at 20 and ends at 30; if the child were not
    // restarted at the boundary, the relative move would never get beyond 10.
    Frame(1.5f);
    EXPECT_NEAR(target.position.x, 30.0f, 1e-4f);
    EXPECT_EQ(manager.TargetCount(), 0) << "3 s in all";
}

TEST_F(CompositeActionsTest, RepeatOfAnInstantFiresItTimesTimes) {
    // The first step runs the callback once, since it only shows the start. The second step passes
    // all remaining boundaries at once and fires the other three.
    target.RunAction(std::make_shared<ActionRepeat>(Call("cb"), 4));
    Frame(0.016f);
    EXPECT_EQ(calls, Calls{"cb@1"});
    Frame(0.016f);
    EXPECT_EQ(calls, (Calls{"cb@1", "cb@2", "cb@2", "cb@2"}));
    EXPECT_EQ(manager.TargetCount(), 0);
}

TEST_F(CompositeActionsTest, RepeatForeverDropsTheOvershootAndNeverEndsByItself) {
    target.RunAction(
        std::make_shared<ActionRepeatForever>(std::make_unique<ActionPositionBy>(Vector3{10, 0, 0}, 0.5f)));
    Frame(0.25f);
    Frame(0.25f);
    Frame(0.4f);
    // Finished (0.65 s of 0.5) and restarted from where it ended, at progress 0.
    EXPECT_EQ(target.position, Vector3(10, 0, 0));
    // Had the extra 0.15 s been carried over, the target would already have left 10 in this frame.
    Frame(0.25f);
    EXPECT_EQ(target.position, Vector3(10, 0, 0)) << "the new first tick ignores its delta; no overshoot";
    Frame(0.25f);
    EXPECT_NEAR(target.position.x, 15.0f, 1e-5f);
    // Another 25 s pass, many times the length of the child, and the action is still registered.
    for (int i = 0; i < 100; ++i) {
        Frame(0.25f);
    }
    EXPECT_EQ(manager.ActionCount(target), 1);
}

TEST_F(CompositeActionsTest, ConstructionAndStartErrorsCarryTheirTexts) {
    try {
        // Zero repetitions are refused in the constructor, before any target is involved.
        ActionRepeat repeat(std::make_unique<ActionDelay>(1.0f), 0);
        FAIL() << "times 0 accepted";
    } catch (const platform::NotSupportedError& error) {
        EXPECT_STREQ(error.what(),
                     "times value must be an integer greater than zero. Maybe you want to use ActionRepeatForever.");
    }
    // An empty sequence can be built and fails only when it starts, whereas an empty union starts
    // normally and is done after one step.
    ActionSequence empty{ActionChildren::List{}};
    EXPECT_THROW(empty.Start(target), platform::IndexOutOfRangeError);
    ActionUnion none{ActionChildren::List{}};
    none.Start(target);
    none.Step(0.016f);
    EXPECT_TRUE(none.isDone());
}

TEST_F(CompositeActionsTest, DurationsOfComposites) {
    // Instants add exactly nothing to a sequence, so this compares with exact equality.
    EXPECT_EQ(ActionSequence(Call("a"), Call("b")).Duration(), 0.0f);
    EXPECT_FLOAT_EQ(ActionSequence(MoveX(1, 0.5f), Call("b"), MoveX(1, 0.25f)).Duration(), 0.75f);
    // A union lasts as long as its longest child; a sequence adds up its children.
    EXPECT_FLOAT_EQ(ActionUnion(MoveX(1, 0.5f), MoveX(1, 0.25f)).Duration(), 0.5f);
    EXPECT_FLOAT_EQ(ActionRepeat(MoveX(1, 0.5f), 3).Duration(), 1.5f);
    // Here an instant counts as the smallest positive float and not as zero, so the length of the
    // repeat stays above zero and can be divided by.
    EXPECT_EQ(ActionRepeat(Call("a"), 3).Duration(), 3 * std::numeric_limits<float>::denorm_min());
}

TEST_F(CompositeActionsTest, EventHandlerGetsItsSenderAndArguments) {
    std::string seen;
    // The sender and the arguments are stored in the action when it is built and handed to the
    // handler when it fires; the target is not passed on.
    target.RunAction(std::make_shared<ActionCallEventHandler<std::string, int>>(
        [&seen](std::string sender, const int& args) { seen = sender + ":" + std::to_string(args); },
        std::string("button"), 3));
    Frame(0.016f);
    EXPECT_EQ(seen, "button:3");
}

}  // namespace
}  // namespace Alpha::test
