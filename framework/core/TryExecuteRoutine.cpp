/*
 * Forwards to a wrapped routine and turns an exception thrown by a step into the end of the
 * sequence.
 */
#include "framework/core/TryExecuteRoutine.hpp"

#include "platform/io/Log.hpp"

namespace Ostra {

bool TryExecuteRoutine::MoveNext() {
    if (!_routine) {
        return false;
    }
    try {
        return _routine->MoveNext();
    } catch (const std::exception& error) {
        platform::Log::Exception(error);
        // The exception_ptr keeps the error's real type for a later rethrow.
        _exception = std::current_exception();
    } catch (...) {
        platform::Log::Error("A routine failed with an exception of unknown type");
        _exception = std::current_exception();
    }
    return false;
}

RoutineYield TryExecuteRoutine::Current() const {
    return _routine ? _routine->Current() : RoutineYield{};
}

void TryExecuteRoutine::Reset() {
    if (_routine) {
        // If this throws, the kept error is not cleared.
        _routine->Reset();
    }
    _exception = nullptr;
}

}  // namespace Ostra
