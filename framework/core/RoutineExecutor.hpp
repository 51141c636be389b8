#pragma once

#include "framework/core/IRoutine.hpp"

#include <memory>
#include <vector>

namespace Ostra {

// Flattens a routine and the routines it yields into one step sequence: a yielded routine
// becomes the active one until it ends, then its parent goes on. Leaving a nested routine
// costs one step of its own (the parent is not advanced in that call).
class RoutineExecutor final : public IRoutine {
public:
    explicit RoutineExecutor(std::shared_ptr<IRoutine> routine) : _active(std::move(routine)) {}

    bool MoveNext() override;
    // The active routine's; nothing once it has ended.
    RoutineYield Current() const override;
    // Forgets the active routine and its parents; nothing is reset inside them.
    void Reset() override;

private:
    std::shared_ptr<IRoutine> _active;
    std::vector<std::shared_ptr<IRoutine>> _stack;
};

}  // namespace Ostra
