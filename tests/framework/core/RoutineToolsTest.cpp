/*
 * Checks the ways a routine can be driven: by an executor that enters nested routines,
 * synchronously, under a time budget per frame, by the engine, and behind a guard that catches
 * errors. The drivers build on MoveNext, Current and Reset, and the tests read the result from
 * lists and counters that the routine bodies fill. A StepRoutine is a coroutine whose body does
 * not start before the first MoveNext and which cannot be rewound, so a hand-written routine
 * stands in where Reset has to work.
 */
#include "framework/core/RoutineExecutor.hpp"
#include "framework/core/RoutineHelper.hpp"
#include "framework/core/StepRoutine.hpp"
#include "framework/core/TryExecuteRoutine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "tests/framework/core/ToolkitFixture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ostra::testing {
namespace {

// Has no behaviour of its own; the engine needs a component to run routines on.
class Host : public platform::Component {};

// Records each step it runs into a shared list.
StepRoutine Steps(std::vector<std::string>& log, std::string name, int count) {
    // The name is taken by value and so lives in the coroutine's frame, as the body starts after
    // the caller's string may be gone. The log is a reference and must outlive the routine. With a
    // count of 3 the body yields three times, and the fourth MoveNext finds the end.
    for (int i = 1; i <= count; ++i) {
        log.push_back(name + std::to_string(i));
        co_yield nullptr;
    }
}

StepRoutine Parent(std::vector<std::string>& log) {
    log.push_back("parent1");
    co_yield Steps(log, "child", 2);
    log.push_back("parent2");
    co_yield nullptr;
}

// A routine that can be rewound, which a coroutine cannot; its second step throws.
class ScriptedRoutine : public IRoutine {
public:
    int steps = 0;
    int resets = 0;

    bool MoveNext() override {
        // Counts before it tests, so the failing call is counted too: 1 returns true, 2 throws, 3
        // would return true and 4 would end the routine.
        if (++steps == 2) {
            throw std::runtime_error("sync failed");
        }
        return steps < 4;
    }
    RoutineYield Current() const override { return {}; }
    void Reset() override {
        steps = 0;
        ++resets;
    }
};

using RoutineToolsTest = ToolkitFixture;

TEST_F(RoutineToolsTest, ExecutorEntersAndLeavesNestedRoutinesOneStepEach) {
    std::vector<std::string> log;
    RoutineExecutor executor(std::make_shared<StepRoutine>(Parent(log)));
    std::vector<bool> answers;
    // The six calls are parent1, child1, child2, the end of the child, parent2 and the end of the
    // parent. Leaving the child takes a call of its own that logs nothing yet returns true.
    for (int i = 0; i < 6; ++i) {
        answers.push_back(executor.MoveNext());
    }
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true, true, true, false}));
    EXPECT_EQ(log, (std::vector<std::string>{"parent1", "child1", "child2", "parent2"}));
    EXPECT_FALSE(executor.MoveNext());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(executor.Current()));

    RoutineExecutor reset(std::make_shared<StepRoutine>(Parent(log)));
    EXPECT_TRUE(reset.MoveNext());
    // Unlike StepRoutine::Reset, this does not throw: the executor just has nothing left to run.
    reset.Reset();
    EXPECT_FALSE(reset.MoveNext());
}

TEST_F(RoutineToolsTest, SynchronousRunIgnoresWaitsAndPassesErrors) {
    int steps = 0;
    // The captures live in the lambda object and not in the coroutine's frame, so the lambda is
    // kept in a named variable that outlives the routine. The same holds for the capturing lambdas
    // further down.
    auto waiting = [&]() -> StepRoutine {
        ++steps;
        co_yield platform::WaitSeconds(1.0f);
        ++steps;
        co_yield nullptr;
        ++steps;
    };
    RoutineHelper::ExecuteRoutineSynchronously(std::make_shared<StepRoutine>(waiting()));
    EXPECT_EQ(steps, 3);

    auto failing = []() -> StepRoutine {
        co_yield nullptr;
        throw std::runtime_error("broken");
    };
    EXPECT_THROW(RoutineHelper::ExecuteRoutineSynchronously(std::make_shared<StepRoutine>(failing())),
                 std::runtime_error);
}

TEST_F(RoutineToolsTest, StepRoutineCannotBeRewound) {
    std::vector<std::string> log;
    StepRoutine routine = Steps(log, "s", 1);
    EXPECT_THROW(routine.Reset(), platform::NotSupportedError);
    auto budget = RoutineHelper::RoutineWithTimeThreshold(std::make_shared<StepRoutine>(Steps(log, "s", 3)), 1.0f);
    EXPECT_THROW(budget->Reset(), platform::NotSupportedError);
    // Disposing before the first step ends the wrapper, and the source's body is never entered.
    budget->Dispose();
    EXPECT_FALSE(budget->MoveNext());
    EXPECT_TRUE(log.empty()) << "nothing ran";
}

TEST_F(RoutineToolsTest, BudgetOfZeroRunsOneSourceStepPerFrame) {
    std::vector<std::string> log;
    auto& host = platform::SceneObject::Create("Host").AddComponent<Host>();
    const platform::RoutineHandle handle =
        RoutineHelper::StartRoutine(host, std::make_shared<StepRoutine>(Steps(log, "s", 3)), 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"s1"})) << "the first step runs at once";
    Frames(1);
    EXPECT_EQ(log.size(), 2u);
    Frames(1);
    EXPECT_EQ(log.size(), 3u);
    // The third step has run, but the routine learns that nothing follows only when it is resumed
    // once more, in the next frame.
    EXPECT_TRUE(handle.IsRunning());
    Frames(1);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineToolsTest, StepsRunBackToBackUntilTheFramesBudgetIsUsed) {
    double now = 0.0;
    // The fixed step is switched off so that the budget is measured with the clock set below,
    // which moves only when the test changes now.
    engine->Time().SetFixedStep(std::nullopt);
    engine->Time().SetRealClock([&] { return now; });
    int steps = 0;
    auto costly = [&]() -> StepRoutine {
        // Seven steps fill two slices of three and leave one over, so the last slice meets the end
        // of the routine with budget to spare.
        for (int i = 0; i < 7; ++i) {
            ++steps;
            now += 0.01;  // each step costs 10 ms of real time
            co_yield platform::WaitSeconds(5.0f);  // ignored under a budget
        }
    };
    auto budget = RoutineHelper::RoutineWithTimeThreshold(std::make_shared<StepRoutine>(costly()), 0.025f);
    EXPECT_TRUE(budget->MoveNext());
    EXPECT_EQ(steps, 3) << "10 and 20 ms are within 25 ms; the third step uses the budget up";
    EXPECT_TRUE(std::holds_alternative<std::monostate>(budget->Current()));
    now += 1.0;  // the next frame's slice starts afresh
    EXPECT_TRUE(budget->MoveNext());
    EXPECT_EQ(steps, 6);
    EXPECT_FALSE(budget->MoveNext()) << "the last step, then the end";
    EXPECT_EQ(steps, 7);
    EXPECT_FALSE(budget->MoveNext());
}

TEST_F(RoutineToolsTest, EngineRoutineAwaitsYieldedWaitsAndNestedRoutines) {
    std::vector<std::string> log;
    auto timed = [&]() -> StepRoutine {
        log.push_back("start");
        co_yield platform::WaitSeconds(0.5f);
        log.push_back("after wait");
        co_yield Steps(log, "nested", 2);
        log.push_back("end");
    };
    auto& host = platform::SceneObject::Create("Host").AddComponent<Host>();
    host.StartRoutine(RoutineHelper::AsEngineRoutine(std::make_shared<StepRoutine>(timed())));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    Frames(1);
    EXPECT_EQ(log.size(), 1u) << "0.25 s of 0.5";
    // The wait is over at 0.5 s, and the nested routine's first step runs in the same frame. Of
    // the two frames after this, one runs nested2 and the other finishes the child and the parent
    // together, so here leaving a child costs no extra frame.
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "after wait", "nested1"}));
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "after wait", "nested1", "nested2", "end"}));
}

TEST_F(RoutineToolsTest, TryExecuteKeepsTheErrorAndEndsTheRoutine) {
    auto scripted = std::make_shared<ScriptedRoutine>();
    TryExecuteRoutine guarded(scripted);
    platform::LogCapture log;
    // Completed tells that no error has stopped the routine, so it is true even before the first
    // step.
    EXPECT_TRUE(guarded.Completed());
    EXPECT_TRUE(guarded.MoveNext());
    EXPECT_FALSE(guarded.MoveNext());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Exception, "sync failed"));
    EXPECT_TRUE(guarded.Aborted());
    EXPECT_FALSE(guarded.Completed());
    // Has to stop the test when empty, because rethrowing a null exception pointer is undefined.
    ASSERT_TRUE(guarded.Exception());
    EXPECT_THROW(std::rethrow_exception(guarded.Exception()), std::runtime_error);

    // Rewinds the wrapped routine as well as clearing the error, which works because
    // ScriptedRoutine supports Reset.
    guarded.Reset();
    EXPECT_EQ(scripted->resets, 1);
    EXPECT_FALSE(guarded.Aborted());
    EXPECT_TRUE(guarded.Completed());
    EXPECT_FALSE(guarded.Exception());

    // A null routine behaves like one that has already ended.
    TryExecuteRoutine empty(nullptr);
    EXPECT_FALSE(empty.MoveNext());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(empty.Current()));
}

TEST_F(RoutineToolsTest, AGuardedRoutineOnTheEngineEndsQuietlyOnItsError) {
    auto failing = []() -> StepRoutine {
        co_yield nullptr;
        throw std::runtime_error("lost connection");
    };
    // The test keeps its own pointer to the guard to read Aborted after the engine has finished
    // with the routine.
    auto guarded = std::make_shared<TryExecuteRoutine>(std::make_shared<StepRoutine>(failing()));
    auto& host = platform::SceneObject::Create("Host").AddComponent<Host>();
    platform::LogCapture log;
    const platform::RoutineHandle handle = host.StartRoutine(RoutineHelper::AsEngineRoutine(guarded));
    Frames(1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(guarded->Aborted());
    EXPECT_EQ(log.Count(platform::LogLevel::Exception), 1u) << "logged once, by the guard";
}

}  // namespace
}  // namespace Ostra::testing
