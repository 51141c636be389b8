/*
 * Drives coroutines step by step: Start runs a routine up to its first wait, the awaiter then
 * calls Arm to record what is awaited and which frame to continue, and later passes ask IsReady
 * and call Resume. The list owns the shared states, while handles refer to them weakly. The
 * finished and running flags decide when coroutine frames may be destroyed. Finished entries stay
 * listed until the outermost pass ends, so list indices hold while a step starts or stops
 * routines.
 */
#include "platform/engine/RoutineRunner.hpp"

#include "platform/engine/AsyncOperation.hpp"
#include "platform/engine/Time.hpp"
#include "platform/io/Log.hpp"

#include <algorithm>

namespace platform {

namespace {

// An exception_ptr does not reveal its type, so it is thrown again here to let the handlers sort
// it.
void LogRoutineError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        Log::Exception(exception);
    } catch (...) {
        Log::Error("Routine: a step threw an exception of unknown type");
    }
}

}  // namespace

// The handle is the frame that suspended, which need not be the outermost one. Arm keeps it so
// that the next resume continues exactly there.
void RoutineAwaiter::await_suspend(Routine::Handle handle) {
    RoutineState& state = *handle.promise().state;
    state.runner->Arm(state, *this, handle);
}

// The captured shared pointer keeps the operation alive for as long as the condition is held. A
// null operation counts as done.
RoutineAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation) {
    return WaitUntil([operation = std::move(operation)] { return !operation || operation->isDone(); });
}

bool RoutineHandle::IsRunning() const {
    const std::shared_ptr<RoutineState> state = _state.lock();
    return state && !state->finished;
}

void RoutineHandle::Stop() const {
    if (const std::shared_ptr<RoutineState> state = _state.lock()) {
        state->runner->Stop(*state);
    }
}

RoutineRunner::RoutineRunner(const Time& time) : _time(time) {}

RoutineRunner::~RoutineRunner() {
    StopAllRoutines();
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine, RoutineHandle* handleOut) {
    auto state = std::make_shared<RoutineState>();
    state->runner = this;
    state->owner = &owner;
    const Routine::Handle top = routine.Release();
    if (!top) {
        return {};
    }
    // The link must be set before the first resume, because await_suspend reaches the runner
    // through it.
    top.promise().state = state;
    state->top = top;
    state->resumePoint = top;
    _routines.push_back(state);

    // The handle is given out before the first step, so code in that step can already use it to
    // stop its own routine.
    RoutineHandle handle{state};
    if (handleOut != nullptr) {
        *handleOut = handle;
    }
    Resume(*state);
    return handle;
}

void RoutineRunner::Arm(RoutineState& state, const RoutineAwaiter& awaiter,
                        std::coroutine_handle<> resumePoint) {
    const std::int64_t frame = _time.FrameCount();
    state.resumePoint = resumePoint;
    state.wait = awaiter.kind;
    state.condition = awaiter.condition;
    // No wait ends in the frame it began, apart from the end-of-frame case below. A wait of 0
    // seconds armed in frame 10 resumes in frame 11 at the earliest.
    state.readyFrame = frame + 1;
    switch (awaiter.kind) {
        case RoutineWait::ScaledSeconds:
            state.until = _time.ScaledTime() + awaiter.seconds;
            break;
        case RoutineWait::RealSeconds:
            state.until = _time.RealtimeSinceStartup() + awaiter.seconds;
            break;
        case RoutineWait::EndOfFrame:
            // Armed before the end-of-frame pass, the wait ends in the same frame. Armed by a step
            // of that pass, it lasts until the next frame's.
            state.readyFrame = _inEndOfFramePass ? frame + 1 : frame;
            break;
        default:
            break;
    }
}

// Clears the old wait first, since the step arms its next one before resume() returns. Clearing it
// afterwards would wipe out the new wait.
void RoutineRunner::Resume(RoutineState& state) {
    state.running = true;
    state.wait = RoutineWait::None;
    state.condition = nullptr;
    state.resumePoint.resume();
    state.running = false;

    // The resume point may be a nested frame, so only the outermost one tells whether the whole
    // routine has ended.
    auto top = Routine::Handle::from_address(state.top.address());
    if (top.done()) {
        if (top.promise().error && !state.finished) {
            LogRoutineError(top.promise().error);
        }
        state.finished = true;
    }
    // Also covers a routine stopped by its own step: Stop only set the flag then, because a
    // running frame must not be destroyed.
    if (state.finished) {
        DestroyFrames(state);
    }
}

void RoutineRunner::DestroyFrames(RoutineState& state) {
    if (state.top) {
        // Destroying the outermost frame destroys the nested ones it holds.
        const std::coroutine_handle<> top = std::exchange(state.top, {});
        state.resumePoint = {};
        state.condition = nullptr;
        top.destroy();
    }
}

void RoutineRunner::Stop(RoutineState& state) {
    if (state.finished) {
        return;
    }
    state.finished = true;
    if (!state.running) {
        DestroyFrames(state);
    }
}

void RoutineRunner::StopAll(const Component& owner) {
    // Destroying frames runs destructors that may start routines and grow the list. Hence the
    // index, the size read anew each round and the shared pointer copy.
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        const std::shared_ptr<RoutineState> state = _routines[i];
        if (state->owner == &owner) {
            Stop(*state);
        }
    }
}

void RoutineRunner::StopAllRoutines() {
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        const std::shared_ptr<RoutineState> state = _routines[i];
        Stop(*state);
    }
}

// Tells whether this pass may resume the routine. For a condition wait it runs the condition, and
// one that throws is logged and ends the routine.
bool RoutineRunner::IsReady(RoutineState& state, bool endOfFramePass) {
    if (state.finished || state.running || _time.FrameCount() < state.readyFrame) {
        return false;
    }
    switch (state.wait) {
        case RoutineWait::NextFrame:
            return !endOfFramePass;
        case RoutineWait::ScaledSeconds:
            return !endOfFramePass && _time.ScaledTime() >= state.until;
        case RoutineWait::RealSeconds:
            return !endOfFramePass && _time.RealtimeSinceStartup() >= state.until;
        case RoutineWait::EndOfFrame:
            return endOfFramePass;
        case RoutineWait::Condition:
            if (endOfFramePass) {
                return false;
            }
            try {
                return !state.condition || state.condition();
            } catch (...) {
                LogRoutineError(std::current_exception());
                Stop(state);
                return false;
            }
        case RoutineWait::None:
            return false;
    }
    return false;
}

void RoutineRunner::RunPass(bool endOfFramePass) {
    ++_passDepth;
    _inEndOfFramePass = endOfFramePass;
    // Routines started during the pass are appended and wait at least for the next pass.
    const std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The copy keeps the state alive even if a step appends to the list and its storage moves.
        const std::shared_ptr<RoutineState> state = _routines[i];
        if (IsReady(*state, endOfFramePass)) {
            Resume(*state);
        }
    }
    _inEndOfFramePass = false;
    // Only the outermost pass removes entries. A nested pass doing so would shift the indices the
    // outer loop still uses.
    if (--_passDepth == 0) {
        std::erase_if(_routines, [](const std::shared_ptr<RoutineState>& state) { return state->finished; });
    }
}

void RoutineRunner::RunFramePass() {
    RunPass(false);
}

void RoutineRunner::RunEndOfFramePass() {
    RunPass(true);
}

std::size_t RoutineRunner::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(_routines.begin(), _routines.end(),
                                                  [](const auto& state) { return !state->finished; }));
}

}  // namespace platform
