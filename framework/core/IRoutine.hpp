#pragma once

#include "platform/engine/Routine.hpp"

#include <memory>
#include <variant>

namespace Ostra {

class IRoutine;

// What one step of a stepping routine yields: nothing (go on next frame), one of the
// engine's waits, or a nested stepping routine.
using RoutineYield = std::variant<std::monostate, platform::RoutineAwaiter, std::shared_ptr<IRoutine>>;

// A routine that is advanced one step at a time by whoever holds it (the enumerator
// contract): the framework's routine tools flatten, budget and guard such routines, and
// RoutineHelper::AsEngineRoutine hands one to the engine's routine runner.
class IRoutine {
public:
    virtual ~IRoutine() = default;
    // Performs the next step; false when the routine has ended.
    virtual bool MoveNext() = 0;
    // What the last step yielded.
    virtual RoutineYield Current() const = 0;
    virtual void Reset() = 0;
};

}  // namespace Ostra
