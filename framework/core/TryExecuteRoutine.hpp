#pragma once

#include "framework/core/IRoutine.hpp"

#include <exception>
#include <memory>

namespace Ostra {

// Guards a routine: an error raised by a step is logged and kept, and the routine ends
// there instead of the error escaping to the runner. The game-services module wraps its
// synchronisation in one and reads the outcome afterwards.
class TryExecuteRoutine final : public IRoutine {
public:
    explicit TryExecuteRoutine(std::shared_ptr<IRoutine> routine) : _routine(std::move(routine)) {}

    bool MoveNext() override;
    RoutineYield Current() const override;
    // Resets the wrapped routine (its error passes) and forgets the kept error.
    void Reset() override;

    // True while no error is kept, also before the routine has ended.
    bool Completed() const { return !_exception; }
    bool Aborted() const { return static_cast<bool>(_exception); }
    std::exception_ptr Exception() const { return _exception; }

private:
    std::shared_ptr<IRoutine> _routine;
    std::exception_ptr _exception;
};

}  // namespace Ostra
