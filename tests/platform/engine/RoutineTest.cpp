/*
 * Checks coroutines that are started on a component and resumed by the engine frame by frame.
 * StartRoutine runs the first step at once; later steps run while the engine advances a frame,
 * each when its awaited condition is met. Most tests let the routine and the test body append to
 * one shared log, so the order of entries shows in which frame a step ran. The rest covers nested
 * routines, exceptions, and the ways a routine ends early: through its handle, its component or
 * its object.
 */
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace platform::test {
namespace {

using ::testing::ElementsAre;

// Records its destruction, to see that a stopped routine's frame is released.
struct Guard {
    explicit Guard(std::vector<std::string>& log) : log(log) {}
    ~Guard() { log.push_back("frame released"); }
    // Held by reference and written to from the destructor, so the log must outlive the coroutine
    // frame that contains the guard.
    std::vector<std::string>& log;
};

class RoutineTest : public EngineTest {
protected:
    RoutineTest() : host(SceneObject::Create("Host").AddComponent<Recorder>(hooks, "host")) {}

    // Steps one frame and notes its number in the log.
    void Frame() {
        Frames(1);
        // The number is added after the frame has run, so entries made by routines during frame N
        // stand before "frame N".
        log.push_back("frame " + std::to_string(engine.Time().FrameCount()));
    }

    // Dangles once a test destroys the component or its object, so such tests must not use it
    // afterwards.
    Recorder& host;
};

TEST_F(RoutineTest, TheFirstStepRunsInsideStartAndLaterStepsFrameByFrame) {
    // The log is a parameter and not a capture: a coroutine keeps its parameters in its own frame,
    // whereas captures live in the lambda object, which would have to outlive the routine.
    auto routine = [](std::vector<std::string>& log) -> Routine {
        log.push_back("step 1");
        co_await NextFrame();
        log.push_back("step 2");
        co_await NextFrame();
        log.push_back("step 3");
    };
    RoutineHandle handle = host.StartRoutine(routine(log));
    log.push_back("started");
    EXPECT_TRUE(handle);
    Frame();
    Frame();
    // Step 3 was the last one and ran in frame 2, so the handle already reads as ended, and frame
    // 3 adds nothing but its number.
    EXPECT_FALSE(handle);
    Frame();
    EXPECT_THAT(log, ElementsAre("step 1", "started", "step 2", "frame 1", "step 3", "frame 2", "frame 3"));
}

TEST_F(RoutineTest, TheHandleExistsDuringTheFirstStep) {
    RoutineHandle handle;
    bool runningInFirstStep = false;
    // Capturing is fine here because the routine ends within its first step, while the lambda
    // object still exists.
    auto routine = [&]() -> Routine {
        runningInFirstStep = handle.IsRunning();
        co_return;
    };
    // The handle is passed in so that it can be filled before the first step runs. A returned
    // handle would be assigned only after that step, too late for the routine to see itself
    // running.
    host.StartRoutine(routine(), handle);
    EXPECT_TRUE(runningInFirstStep);
    EXPECT_FALSE(handle) << "a routine that ends within its first step leaves no running handle";
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
    auto waitScaled = [](std::vector<std::string>& log) -> Routine {
        co_await WaitSeconds(0.5f);
        log.push_back("scaled");
    };
    auto waitReal = [](std::vector<std::string>& log) -> Routine {
        co_await WaitRealSeconds(0.5f);
        log.push_back("real");
    };
    host.StartRoutine(waitScaled(log));
    host.StartRoutine(waitReal(log));
    // At half speed the scaled wait takes twice as many frames as the real one: it ends in frame
    // 4, the real one in frame 2.
    engine.Time().SetTimeScale(0.5f);
    for (int i = 0; i < 4; ++i) {
        Frame();
    }
    EXPECT_THAT(log, ElementsAre("frame 1", "real", "frame 2", "frame 3", "scaled", "frame 4"));

    log.clear();
    // With time stopped the scaled wait never ends, while the real one again finishes in its
    // second frame.
    engine.Time().SetTimeScale(0.0f);
    host.StartRoutine(waitScaled(log));
    host.StartRoutine(waitReal(log));
    for (int i = 0; i < 4; ++i) {
        Frame();
    }
    EXPECT_THAT(log, ElementsAre("frame 5", "real", "frame 6", "frame 7", "frame 8"));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    auto routine = [](std::vector<std::string>& log) -> Routine {
        co_await EndOfFrame();
        // Written to the hook log in the form of the recorder's own entries, so that Only can pick
        // it out and its place among the callbacks can be compared.
        log.push_back("host.EndOfFrame routine");
        co_await EndOfFrame();
        log.push_back("host.EndOfFrame routine");
    };
    host.On("Update", [&](Recorder&) {
        // Starts the routine once, from inside frame 1. Its first wait ends in that same frame,
        // after LateUpdate and before OnEndOfFrame; the second wait, begun at that point, lasts
        // until the end of frame 2.
        if (engine.Time().FrameCount() == 1) {
            host.StartRoutine(routine(hooks));
        }
    });
    Frames(2);
    EXPECT_THAT(
        Only(hooks, {"Update", "LateUpdate", "EndOfFrame routine", "OnEndOfFrame"}),
        ElementsAre("host.Update", "host.LateUpdate", "host.EndOfFrame routine", "host.OnEndOfFrame",
                    "host.Update", "host.LateUpdate", "host.EndOfFrame routine", "host.OnEndOfFrame"));
}

TEST_F(RoutineTest, ConditionsAndOperationsAreCheckedFromTheNextFrameOn) {
    bool ready = true;
    // The flag is taken by reference because the condition reads it again when it is checked, so
    // it has to outlive the wait. The operation is shared with the test body, which completes it
    // later.
    auto routine = [](std::vector<std::string>& log, bool& ready,
                      std::shared_ptr<AsyncOperation> operation) -> Routine {
        co_await WaitUntil([&ready] { return ready; });
        log.push_back("condition met");
        co_await WaitFor(operation);
        log.push_back("operation done");
    };
    auto operation = std::make_shared<AsyncOperation>();
    host.StartRoutine(routine(log, ready, operation));
    Frame();
    Frame();
    // Frame 2 passed with the operation still pending and so logged only its number. Completing it
    // lets the routine go on before "frame 3" is noted.
    operation->Complete();
    Frame();
    EXPECT_THAT(log, ElementsAre("condition met", "frame 1", "frame 2", "operation done", "frame 3"));
}

TEST_F(RoutineTest, ANestedRoutineRunsInsideTheAwaitingStep) {
    struct Steps {
        static Routine Inner(std::vector<std::string>& log) {
            log.push_back("inner 1");
            co_await NextFrame();
            log.push_back("inner 2");
        }
        static Routine Outer(std::vector<std::string>& log) {
            log.push_back("outer 1");
            // Awaiting a routine runs its first step immediately, and its end resumes the outer
            // one without losing a frame: "inner 2" and "outer 2" both belong to frame 1.
            co_await Inner(log);
            log.push_back("outer 2");
            co_await NextFrame();
            log.push_back("outer 3");
        }
    };
    host.StartRoutine(Steps::Outer(log));
    Frame();
    Frame();
    EXPECT_THAT(log,
                ElementsAre("outer 1", "inner 1", "inner 2", "outer 2", "frame 1", "outer 3", "frame 2"));
}

TEST_F(RoutineTest, ANestedRoutinesExceptionReachesTheAwaitingRoutine) {
    struct Steps {
        static Routine Failing() {
            // Waiting first makes the throw happen during a resumed step in frame 1, not inside
            // StartRoutine. The exception still surfaces at the co_await in the outer routine,
            // which catches it and continues in the same step.
            co_await NextFrame();
            throw std::runtime_error("inner failed");
        }
        static Routine Catching(std::vector<std::string>& log) {
            try {
                co_await Failing();
            } catch (const std::runtime_error& error) {
                log.push_back(error.what());
            }
            log.push_back("goes on");
        }
    };
    host.StartRoutine(Steps::Catching(log));
    Frame();
    EXPECT_THAT(log, ElementsAre("inner failed", "goes on", "frame 1"));
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEndsAlone) {
    LogCapture capture;
    auto failing = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("routine broke");
    };
    auto counting = [](int& count) -> Routine {
        while (true) {
            ++count;
            co_await NextFrame();
        }
    };
    int count = 0;
    RoutineHandle failed = host.StartRoutine(failing());
    RoutineHandle other = host.StartRoutine(counting(count));
    Frames(3);
    EXPECT_TRUE(capture.Contains(LogLevel::Exception, "routine broke"));
    EXPECT_FALSE(failed);
    EXPECT_TRUE(other);
    // One count comes from the first step inside StartRoutine and three from the frames, so the
    // failure in frame 1 cost the other routine no step.
    EXPECT_EQ(count, 4);
    // The component itself also keeps getting its Update in each of the three frames.
    EXPECT_THAT(Only(hooks, {"Update"}).size(), 3u);
}

TEST_F(RoutineTest, RoutinesStopWithTheirComponentByHandleAndWhenTheObjectIsDeactivated) {
    // The name is taken by value so that the coroutine frame owns it; a reference to the temporary
    // string would dangle after the first suspension.
    auto forever = [](std::vector<std::string>& log, std::string name) -> Routine {
        Guard guard(log);
        while (true) {
            co_await NextFrame();
            log.push_back(name);
        }
    };
    SceneObject& other = SceneObject::Create("Other");
    // A second object is needed because the first loses its component below, and deactivation has
    // to be tested on a component that still exists.
    Recorder& second = other.AddComponent<Recorder>(hooks, "second");

    RoutineHandle byHandle = host.StartRoutine(forever(log, "by handle"));
    host.StartRoutine(forever(log, "with component"));
    RoutineHandle onInactive = second.StartRoutine(forever(log, "on inactive"));
    Frame();
    // Three ways to stop, one per routine: by handle, by destroying the component, and by
    // deactivating the object. Each releases one guard, and frame 2 then resumes nothing.
    host.StopRoutine(byHandle);
    DestroyImmediate(&host);
    other.SetActive(false);
    EXPECT_FALSE(onInactive);
    Frame();
    EXPECT_THAT(log, ElementsAre("by handle", "with component", "on inactive", "frame 1", "frame released",
                                 "frame released", "frame released", "frame 2"));
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StoppingARoutineInsideANestedOneReleasesEveryFrame) {
    struct Steps {
        static Routine Inner(std::vector<std::string>& log) {
            Guard guard(log);
            while (true) {
                co_await NextFrame();
            }
        }
        static Routine Outer(std::vector<std::string>& log) {
            Guard guard(log);
            co_await Inner(log);
            log.push_back("never");
        }
    };
    RoutineHandle handle = host.StartRoutine(Steps::Outer(log));
    Frame();
    // The outer routine is suspended on the inner one, so stopping it must destroy both coroutine
    // frames. That gives two releases, and the line after the co_await is never reached.
    handle.Stop();
    EXPECT_THAT(log, ElementsAre("frame 1", "frame released", "frame released"));
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnHostFromAStep) {
    auto selfDestroying = [](Recorder& host, std::vector<std::string>& log) -> Routine {
        Guard guard(log);
        co_await NextFrame();
        // The running step is not cut off: it continues to its next co_await, and only then is the
        // coroutine frame released, still within frame 1. After this call the step may use the
        // log, which belongs to the fixture, but no longer the host.
        DestroyImmediate(&host.Object());
        log.push_back("after destroy");
        co_await NextFrame();
        log.push_back("never");
    };
    host.StartRoutine(selfDestroying(host, log));
    Frame();
    Frame();
    EXPECT_THAT(log, ElementsAre("after destroy", "frame released", "frame 1", "frame 2"));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    LogCapture capture;
    host.Object().SetActive(false);
    bool ran = false;
    auto routine = [](bool& ran) -> Routine {
        ran = true;
        co_return;
    };
    // The routine object is created before StartRoutine can refuse it, so the untouched flag also
    // shows that calling a routine function does not yet run its body.
    EXPECT_FALSE(host.StartRoutine(routine(ran)));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "inactive"));
}

}  // namespace
}  // namespace platform::test
