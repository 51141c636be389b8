#pragma once

// Deferred routines: C++20 coroutines that a component starts and the engine resumes frame
// after frame. A routine is a function returning Routine that suspends with co_await on:
//
//   co_await NextFrame();              the routine pass of the next frame
//   co_await WaitSeconds(s);           the first routine pass at which s seconds of scaled
//                                      time have passed (never while the time scale is 0)
//   co_await WaitRealSeconds(s);       the same in real time since start
//   co_await EndOfFrame();             the end-of-frame pass of this frame (of the next one
//                                      when awaited during an end-of-frame pass)
//   co_await WaitUntil(predicate);     the first routine pass, from the next frame on, at
//                                      which the predicate is true
//   co_await WaitFor(operation);       the same for an AsyncOperation being done
//   co_await OtherRoutine(...);        runs the nested routine at once, inside the awaiting
//                                      step, and goes on in the same step once it has ended;
//                                      its exception is rethrown at the co_await
//
// Every wait but a nested routine suspends until a later pass, at least to the next frame.
// Component::StartRoutine runs the first step at once (up to the first suspension) and
// registers the routine before that, so the handle already exists during the first step.
// An exception that escapes a routine is logged and ends that routine only.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

class AsyncOperation;
class Component;
class RoutineRunner;

enum class RoutineWait { None, NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, Condition };

// The run of one started routine: shared by its coroutine frames (nested ones too), the
// runner and its handles. Engine side.
struct RoutineState {
    RoutineRunner* runner = nullptr;
    Component* owner = nullptr;
    // The outermost frame, owned by the runner while the routine runs.
    std::coroutine_handle<> top;
    // The innermost suspended frame: where the next step continues.
    std::coroutine_handle<> resumePoint;
    RoutineWait wait = RoutineWait::None;
    std::int64_t readyFrame = 0;
    double until = 0.0;
    std::function<bool()> condition;
    // A step of this routine is on the call stack.
    bool running = false;
    // Ended, failed or stopped: never resumed again.
    bool finished = false;
};

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        // A nested routine hands control straight back to the routine awaiting it.
        std::coroutine_handle<> await_suspend(Handle handle) noexcept {
            const std::coroutine_handle<> continuation = handle.promise().continuation;
            return continuation ? continuation : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::shared_ptr<RoutineState> state;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    // Awaiting a routine runs it nested (see the top of this header).
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        _handle.promise().continuation = parent;
        _handle.promise().state = parent.promise().state;
        return _handle;
    }
    void await_resume() const {
        if (_handle && _handle.promise().error) {
            std::rethrow_exception(_handle.promise().error);
        }
    }

    // Engine side: gives up the frame to the runner.
    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    void Destroy() {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }

    Handle _handle;
};

// What a routine waits for; made by the functions below and used only with co_await.
struct RoutineAwaiter {
    RoutineWait kind = RoutineWait::NextFrame;
    float seconds = 0.0f;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};

inline RoutineAwaiter NextFrame() {
    return {RoutineWait::NextFrame, 0.0f, {}};
}
inline RoutineAwaiter WaitSeconds(float seconds) {
    return {RoutineWait::ScaledSeconds, seconds, {}};
}
inline RoutineAwaiter WaitRealSeconds(float seconds) {
    return {RoutineWait::RealSeconds, seconds, {}};
}
inline RoutineAwaiter EndOfFrame() {
    return {RoutineWait::EndOfFrame, 0.0f, {}};
}
inline RoutineAwaiter WaitUntil(std::function<bool()> predicate) {
    return {RoutineWait::Condition, 0.0f, std::move(predicate)};
}
// An empty operation counts as done.
RoutineAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation);

}  // namespace platform
