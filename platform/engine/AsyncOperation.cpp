/*
 * Holds completion handlers until the work ends, then runs them once.
 */
#include "platform/engine/AsyncOperation.hpp"

namespace platform {

void AsyncOperation::AddCompletedHandler(Handler handler) {
    if (_done) {
        handler(*this);
        return;
    }
    _completed.Add(std::move(handler));
}

void AsyncOperation::Complete() {
    if (_done) {
        return;
    }
    // Set before the handlers run, so that a handler added by one of them is called at once, and a
    // nested Complete returns.
    _done = true;
    _progress = 1.0f;
    _completed.Raise(*this);
    _completed.Clear();
}

}  // namespace platform
