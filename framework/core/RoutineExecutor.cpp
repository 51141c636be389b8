/*
 * Walks nested routines depth first, keeping the waiting parents on a stack while the innermost
 * one is stepped.
 */
#include "framework/core/RoutineExecutor.hpp"

namespace Ostra {

bool RoutineExecutor::MoveNext() {
    if (!_active) {
        return false;
    }
    if (_active->MoveNext()) {
        const RoutineYield yielded = _active->Current();
        if (const auto* nested = std::get_if<std::shared_ptr<IRoutine>>(&yielded); nested != nullptr && *nested) {
            _stack.push_back(std::move(_active));
            _active = *nested;
        }
        return true;
    }
    if (_stack.empty()) {
        _active.reset();
        return false;
    }
    _active = std::move(_stack.back());
    _stack.pop_back();
    // A parent yielding one nested routine of one step answers true three times (yield, nested
    // step, return to the parent), then false.
    return _active != nullptr;
}

RoutineYield RoutineExecutor::Current() const {
    return _active ? _active->Current() : RoutineYield{};
}

void RoutineExecutor::Reset() {
    _active.reset();
    _stack.clear();
}

}  // namespace Ostra
