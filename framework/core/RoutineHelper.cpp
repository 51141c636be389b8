/*
 * Drives stepping routines in two ways: in a loop that finishes within the call, or as an engine
 * coroutine spread over time. StartRoutine joins the pieces by adding the time budget, adapting
 * the result for the engine and starting it on the component.
 */
#include "framework/core/RoutineHelper.hpp"

#include "framework/core/RoutineExecutor.hpp"
#include "platform/engine/Component.hpp"

namespace Ostra {

void RoutineHelper::ExecuteRoutineSynchronously(const std::shared_ptr<IRoutine>& routine) {
    RoutineExecutor executor(routine);
    // Ends only when the routine does, so an endless routine blocks the caller.
    while (executor.MoveNext()) {
    }
}

std::shared_ptr<TimeBudgetRoutine> RoutineHelper::RoutineWithTimeThreshold(std::shared_ptr<IRoutine> routine,
                                                                           float executionTimeThreshold) {
    return std::make_shared<TimeBudgetRoutine>(std::move(routine), executionTimeThreshold);
}

platform::RoutineHandle RoutineHelper::StartRoutine(platform::Component& target, std::shared_ptr<IRoutine> routine,
                                                    float executionTimeThreshold) {
    return target.StartRoutine(AsEngineRoutine(RoutineWithTimeThreshold(std::move(routine), executionTimeThreshold)));
}

// Taken by value so that the coroutine frame keeps the routine alive across its suspensions.
platform::Routine RoutineHelper::AsEngineRoutine(std::shared_ptr<IRoutine> routine) {
    while (routine->MoveNext()) {
        RoutineYield yielded = routine->Current();
        if (auto* wait = std::get_if<platform::RoutineAwaiter>(&yielded)) {
            co_await *wait;
        } else if (auto* nested = std::get_if<std::shared_ptr<IRoutine>>(&yielded); nested != nullptr && *nested) {
            co_await AsEngineRoutine(*nested);
        } else {
            // A null nested routine also lands here and costs a pass like an empty yield.
            co_await platform::NextFrame();
        }
    }
}

}  // namespace Ostra
