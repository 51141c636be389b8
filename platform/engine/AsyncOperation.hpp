#pragma once

#include "platform/engine/Signal.hpp"

#include <functional>

namespace platform {

// A piece of work the engine finishes over later frames (a scene load or unload). Read its
// state once per frame, wait for it in a routine with WaitFor, or add a handler.
class AsyncOperation {
public:
    using Handler = std::function<void(AsyncOperation&)>;

    bool isDone() const { return _done; }
    // From 0 to 1; exactly 1 once done.
    float progress() const { return _progress; }
    // Called once when the operation is done; at once when it already is.
    void AddCompletedHandler(Handler handler);

    // Engine side.
    void SetProgress(float progress) { _progress = progress; }
    void Complete();

private:
    bool _done = false;
    float _progress = 0.0f;
    Signal<AsyncOperation&> _completed;
};

}  // namespace platform
