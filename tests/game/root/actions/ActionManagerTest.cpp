/*
 * Checks how ActionManager steps, stops and drops actions, down to the order of work inside one
 * frame. Tests start actions through a RecordingTarget with RunAction and then move time by hand
 * with Update, so the deltas written in the test are the whole clock. Results are read from the
 * target's position, its list of recorded positions and the call log, while TargetCount and
 * ActionCount tell what the manager still holds. The first Update after RunAction only shows the
 * start of an interval, so finishing one takes one Update more than its duration suggests.
 */
#include "game/root/actions/ActionManager.hpp"

#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionRepeatForever.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "tests/game/root/actions/RecordingTarget.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Alpha::test {
namespace {

using platform::Vector3;

class ActionManagerTest : public ::testing::Test {
protected:
    // Logs the name before running the extra step, so a callback that throws or stops its own
    // target still leaves its name in the log. The lambda copies the name and the extra function
    // but holds only a pointer to the fixture, so the action must not run after the test object is
    // gone.
    std::shared_ptr<ActionCallFunc> Call(std::string name, std::function<void()> extra = {}) {
        return std::make_shared<ActionCallFunc>([this, name, extra](IActionTarget*) {
            calls.push_back(name);
            if (extra) {
                extra();
            }
        });
    }

    // Declared before the targets because both are built from it; members are destroyed in reverse
    // order, so it also outlives them.
    ActionManager manager;
    RecordingTarget a{manager};
    RecordingTarget b{manager};
    std::vector<std::string> calls;
};

TEST_F(ActionManagerTest, ZeroDurationIntervalShowsStartThenEndThenGoes) {
    a.RunAction(std::make_shared<ActionPositionTo>(Vector3{10, 0, 0}, 0.0f));
    manager.Update(0.016f);
    EXPECT_EQ(a.position, Vector3(0, 0, 0));
    manager.Update(0.016f);
    EXPECT_EQ(a.position, Vector3(10, 0, 0));
    EXPECT_EQ(manager.TargetCount(), 0);
}

TEST_F(ActionManagerTest, ZeroDeltaNeverAdvancesNorFinishes) {
    a.RunAction(std::make_shared<ActionPositionTo>(Vector3{10, 0, 0}, 0.0f));
    // One update with a positive delta after the first would end this zero-length action, so five
    // that leave it in place show that a zero delta does not count as progress.
    for (int i = 0; i < 5; ++i) {
        manager.Update(0.0f);
    }
    EXPECT_EQ(a.position, Vector3(0, 0, 0));
    EXPECT_EQ(manager.ActionCount(a), 1);
}

TEST_F(ActionManagerTest, FirstStepShowsTheStartWhateverTheDelta) {
    a.position = {2, 0, 0};
    a.RunAction(std::make_shared<ActionPositionTo>(Vector3{4, 0, 0}, 1.0f));
    // The delta is five times the duration, yet it is ignored because this is the first step. The
    // next 0.5 s is then half of the move: 2 + (4 - 2) * 0.5 = 3.
    manager.Update(5.0f);
    EXPECT_EQ(a.position, Vector3(2, 0, 0));
    manager.Update(0.5f);
    EXPECT_EQ(a.position, Vector3(3, 0, 0));
}

TEST_F(ActionManagerTest, StopByTagStopsOnlyTheFirstInRunOrder) {
    auto first = std::make_shared<ActionDelay>(1.0f);
    auto second = std::make_shared<ActionDelay>(1.0f);
    first->Tag = 7;
    second->Tag = 7;
    a.RunAction(first);
    a.RunAction(second);
    a.StopAction(7);
    // A null target is how a stopped action is recognised; the second one, with the same tag,
    // keeps its target and stays in the manager.
    EXPECT_EQ(first->Target(), nullptr);
    EXPECT_EQ(second->Target(), &a);
    EXPECT_EQ(manager.ActionCount(a), 1);
}

TEST_F(ActionManagerTest, StoppingWhatIsNotRunningDoesNothing) {
    // Never passed to RunAction, so the manager has no entry for it or for the target; the calls
    // below must cope with both being absent.
    ActionDelay stray(1.0f);
    a.StopAction(stray);
    a.StopAction(3);
    a.StopAllActions();
    EXPECT_EQ(manager.TargetCount(), 0);
}

TEST_F(ActionManagerTest, CallbackStoppingItsOwnTargetEndsThatTargetOnlyForTheFrame) {
    // Run first, so it is stepped before the move on the same target and can stop that move before
    // its first step.
    a.RunAction(Call("stop-all", [this] { a.StopAllActions(); }));
    auto later = std::make_shared<ActionPositionTo>(Vector3{10, 0, 0}, 1.0f);
    a.RunAction(later);
    auto other = std::make_shared<ActionPositionTo>(Vector3{10, 0, 0}, 0.0f);
    b.RunAction(other);
    manager.Update(0.1f);
    EXPECT_EQ(calls, std::vector<std::string>{"stop-all"});
    EXPECT_TRUE(a.positions.empty()) << "the stopped action was never stepped";
    EXPECT_EQ(later->Target(), nullptr);
    EXPECT_EQ(manager.ActionCount(a), 0);
    EXPECT_EQ(b.positions.size(), 1u) << "the next target is stepped in the same frame";
}

TEST_F(ActionManagerTest, ActionRunFromACallbackGetsItsFirstStepInTheSameFrame) {
    // The move starts only when the callback runs it, so it takes its start from the position at
    // that time, 5. Its first step falls in the same Update and records 5; the next 0.5 s gives 5
    // + (10 - 5) * 0.5 = 7.5.
    auto move = std::make_shared<ActionPositionTo>(Vector3{10, 0, 0}, 1.0f);
    a.position = {5, 0, 0};
    a.RunAction(Call("run", [this, move] { a.RunAction(move); }));
    b.RunAction(Call("b"));
    manager.Update(0.1f);
    EXPECT_EQ(a.positions, std::vector<Vector3>{Vector3(5, 0, 0)});
    EXPECT_EQ(calls, (std::vector<std::string>{"run", "b"}));
    manager.Update(0.5f);
    EXPECT_EQ(a.position, Vector3(7.5f, 0, 0));
}

TEST_F(ActionManagerTest, CallbackStoppingAnEarlierTargetSkipsNothing) {
    // An endless action keeps the first target registered until something stops it, so the final
    // count of 0 depends on the callback of the second target.
    a.RunAction(std::make_shared<ActionRepeatForever>(std::make_unique<ActionDelay>(1.0f)));
    b.RunAction(Call("b", [this] { a.StopAllActions(); }));
    // Registered third. When the second target's callback takes out the first one, the entries
    // behind it may move up, and a walk that did not allow for this would pass over this target.
    RecordingTarget c{manager};
    c.RunAction(Call("c"));
    manager.Update(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(manager.TargetCount(), 0);
}

TEST_F(ActionManagerTest, TargetThatNoLongerExistsIsDroppedWithoutAStep) {
    auto move = std::make_shared<ActionPositionTo>(Vector3{10, 0, 0}, 1.0f);
    a.RunAction(move);
    a.RunAction(Call("a"));
    b.RunAction(Call("b"));
    // Plays the part of an object destroyed while its actions still run: both the move and the
    // callback on this target must go without a step.
    a.exists = false;
    manager.Update(0.1f);
    EXPECT_TRUE(a.positions.empty());
    EXPECT_EQ(move->Target(), nullptr) << "stopped";
    EXPECT_EQ(calls, std::vector<std::string>{"b"});
    EXPECT_EQ(manager.TargetCount(), 0);
}

TEST_F(ActionManagerTest, ActionWhoseStepThrowsIsLoggedAndRemovedWhileTheRestGoOn) {
    // Must exist before the failing update, since the exception is caught inside Update and shows
    // up only in the log.
    platform::LogCapture log;
    a.RunAction(Call("boom", [] { throw std::runtime_error("callback failed"); }));
    auto move = std::make_shared<ActionPositionTo>(Vector3{10, 0, 0}, 1.0f);
    a.RunAction(move);
    b.RunAction(Call("b"));
    manager.Update(0.1f);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Exception, "callback failed"));
    EXPECT_EQ(calls, (std::vector<std::string>{"boom", "b"}));
    // The failure removes one action, not its target: the move behind it still gets its first step
    // in the same frame.
    EXPECT_EQ(a.positions.size(), 1u);
    manager.Update(0.1f);
    EXPECT_EQ(calls.size(), 2u) << "the failed callback is not stepped again";
}

TEST_F(ActionManagerTest, ActionWhoseStartThrowsIsNotLeftInTheManager) {
    EXPECT_THROW(a.RunAction(std::make_shared<ActionSequence>(ActionChildren::List{})), platform::IndexOutOfRangeError);
    EXPECT_EQ(manager.TargetCount(), 0);
    // Repeats the failure on a target that already has a running action; only the failed sequence
    // may be missing afterwards, not the delay.
    a.RunAction(std::make_shared<ActionDelay>(1.0f));
    EXPECT_THROW(a.RunAction(std::make_shared<ActionSequence>(ActionChildren::List{})), platform::IndexOutOfRangeError);
    EXPECT_EQ(manager.ActionCount(a), 1);
}

}  // namespace
}  // namespace Alpha::test
