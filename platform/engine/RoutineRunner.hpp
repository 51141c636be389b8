#pragma once

#include "platform/engine/Routine.hpp"
#include "platform/engine/RoutineHandle.hpp"

#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

class Component;
class Time;

// Runs the deferred routines of all components. Engine::Step calls the frame pass after
// the updates and the end-of-frame pass after drawing; in each pass routines resume in the
// order they were started. A routine started during a pass is not resumed by that pass.
// Stopping a routine destroys its coroutine frames at once, or, when a step of it is on
// the call stack, as soon as that step returns; it is never resumed again.
class RoutineRunner {
public:
    explicit RoutineRunner(const Time& time);
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Registers the routine on `owner`, stores its handle in `*handleOut` (when given), then
    // runs its first step. The caller checks that the owner may run routines.
    RoutineHandle Start(Component& owner, Routine routine, RoutineHandle* handleOut);
    void Stop(RoutineState& state);
    void StopAll(const Component& owner);
    void StopAllRoutines();

    void RunFramePass();
    void RunEndOfFramePass();
    // Routines started and not yet ended or stopped.
    std::size_t RunningCount() const;

    // Called from inside a routine's step as it suspends.
    void Arm(RoutineState& state, const RoutineAwaiter& awaiter, std::coroutine_handle<> resumePoint);

private:
    bool IsReady(RoutineState& state, bool endOfFramePass);
    void Resume(RoutineState& state);
    void DestroyFrames(RoutineState& state);
    void RunPass(bool endOfFramePass);

    const Time& _time;
    std::vector<std::shared_ptr<RoutineState>> _routines;
    bool _inEndOfFramePass = false;
    int _passDepth = 0;
};

}  // namespace platform
