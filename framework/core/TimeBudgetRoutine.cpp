/*
 * Steps a wrapped routine repeatedly within a slice of real time per advance. The executor is
 * created on the first advance and keeps its place between slices; once it runs out, later
 * advances return false.
 */
#include "framework/core/TimeBudgetRoutine.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/io/errors.hpp"

namespace Ostra {

namespace {

double RealTime() {
    return platform::Engine::Get().Time().RealtimeSinceStartup();
}

}  // namespace

bool TimeBudgetRoutine::MoveNext() {
    if (_disposed) {
        return false;
    }
    if (!_executor) {
        _executor.emplace(_source);
        _running = true;
    }
    if (!_running) {
        return false;
    }
    const double sliceStart = RealTime();
    while (true) {
        if (!_executor->MoveNext()) {
            _running = false;
            return false;
        }
        // Tested only after a step, so one long step can overrun the budget.
        if (static_cast<float>(RealTime() - sliceStart) >= _executionTimeThreshold) {
            return true;
        }
    }
}

void TimeBudgetRoutine::Reset() {
    throw platform::NotSupportedError();
}

}  // namespace Ostra
