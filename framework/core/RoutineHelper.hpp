#pragma once

#include "framework/core/IRoutine.hpp"
#include "framework/core/TimeBudgetRoutine.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/RoutineHandle.hpp"

#include <memory>

namespace platform {
class Component;
}

namespace Ostra {

struct RoutineHelper {
    // Runs every step (nested routines flattened) within this call; whatever the steps
    // yield, waits included, is ignored. Errors of the steps pass to the caller.
    static void ExecuteRoutineSynchronously(const std::shared_ptr<IRoutine>& routine);

    // A new time-budget routine over `routine`, not started.
    static std::shared_ptr<TimeBudgetRoutine> RoutineWithTimeThreshold(std::shared_ptr<IRoutine> routine,
                                                                       float executionTimeThreshold);

    // Runs RoutineWithTimeThreshold(routine, threshold) on `target` through the engine and
    // answers the engine's handle.
    static platform::RoutineHandle StartRoutine(platform::Component& target, std::shared_ptr<IRoutine> routine,
                                                float executionTimeThreshold);

    // The stepping routine as one of the engine's routines, to start on a component: each
    // step runs in its own routine pass, a yielded wait is awaited as the engine's own, a
    // yielded routine runs nested, and nothing waits for the next frame.
    static platform::Routine AsEngineRoutine(std::shared_ptr<IRoutine> routine);
};

}  // namespace Ostra
