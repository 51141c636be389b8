#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// Work handed to the engine's main thread: Java answers arrive on Java's threads, and the
// code they call back into (the foundation, the game) is main-thread only. Posting is safe
// from any thread; the foundation drains the queue once per frame on the main thread.
class MainThreadQueue {
public:
    using Work = std::function<void()>;

    void Post(Work work);
    // Runs the work at once when called from work that this queue's Drain is running (so
    // already on the main thread, between frames' work); posts it otherwise. A Java answer
    // that the desktop library posted thus reaches its delegate in the same drain, while one
    // from any other thread waits for the next drain.
    void Run(Work work);

    // Runs, in posting order, what was posted before this call began; work posted meanwhile
    // (also by the work itself) waits for the next drain, so a drain always ends. Each item
    // is isolated: what it throws is logged and the next one runs.
    void Drain();

    std::size_t PendingCount() const;

private:
    mutable std::mutex _mutex;
    std::vector<Work> _pending;
};

}  // namespace platform
