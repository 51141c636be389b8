/*
 * Owns a coroutine frame and resumes it by one co_yield per MoveNext, handing errors caught in the
 * promise to the caller.
 */
#include "framework/core/StepRoutine.hpp"

#include "platform/io/errors.hpp"

namespace Ostra {

StepRoutine& StepRoutine::operator=(StepRoutine&& other) noexcept {
    if (this != &other) {
        if (_handle) {
            _handle.destroy();
        }
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

StepRoutine::~StepRoutine() {
    if (_handle) {
        _handle.destroy();
    }
}

bool StepRoutine::MoveNext() {
    // Resuming a finished coroutine is undefined behaviour, and a moved-from object has no frame.
    if (!_handle || _handle.done()) {
        return false;
    }
    _handle.resume();
    // Taking the error out of the promise makes it surface once; later calls find the coroutine
    // done and answer false.
    if (std::exception_ptr error = std::exchange(_handle.promise().error, nullptr)) {
        std::rethrow_exception(error);
    }
    return !_handle.done();
}

RoutineYield StepRoutine::Current() const {
    return _handle ? _handle.promise().current : RoutineYield{};
}

void StepRoutine::Reset() {
    throw platform::NotSupportedError();
}

}  // namespace Ostra
