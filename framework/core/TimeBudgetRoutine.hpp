#pragma once

#include "framework/core/IRoutine.hpp"
#include "framework/core/RoutineExecutor.hpp"

#include <memory>
#include <optional>

namespace Ostra {

// Runs the steps of a routine (flattened, its waits ignored) back to back within each
// advance until `executionTimeThreshold` seconds of real time have passed since the advance
// began, then yields nothing to go on next frame. At least one step runs per advance, so a
// budget of 0 means one step per frame. Made by RoutineHelper::RoutineWithTimeThreshold.
class TimeBudgetRoutine final : public IRoutine {
public:
    TimeBudgetRoutine(std::shared_ptr<IRoutine> routine, float executionTimeThreshold)
        : _source(std::move(routine)), _executionTimeThreshold(executionTimeThreshold) {}

    bool MoveNext() override;
    // Always nothing: the waits of the source are not handed on.
    RoutineYield Current() const override { return {}; }
    // NotSupportedError.
    void Reset() override;
    // Ends the routine: later advances answer false.
    void Dispose() { _disposed = true; }

private:
    std::shared_ptr<IRoutine> _source;
    float _executionTimeThreshold;
    std::optional<RoutineExecutor> _executor;
    bool _running = false;
    bool _disposed = false;
};

}  // namespace Ostra
