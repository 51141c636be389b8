#pragma once

#include <memory>

namespace platform {

struct RoutineState;

// Refers to a started routine without keeping it alive. Reads as false once the routine
// has ended, failed or been stopped (also when it ended within its first step).
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : _state(std::move(state)) {}

    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    // Stops the routine; nothing happens when it no longer runs.
    void Stop() const;
    void Reset() { _state.reset(); }

    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
        return a._state.lock() == b._state.lock();
    }

private:
    std::weak_ptr<RoutineState> _state;
};

}  // namespace platform
