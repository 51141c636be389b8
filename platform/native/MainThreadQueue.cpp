/*
 * Work is collected under a mutex from whichever thread posts it, then executed by Drain in
 * batches with the lock released. A thread-local pointer marks the queue being drained, which is
 * how Run decides between calling work directly and posting it.
 */
#include "platform/native/MainThreadQueue.hpp"

#include "platform/io/Log.hpp"

#include <exception>
#include <utility>

namespace platform {

namespace {

// The queue whose Drain is running on this thread, if any.
thread_local const MainThreadQueue* t_draining = nullptr;

}  // namespace

void MainThreadQueue::Run(Work work) {
    if (t_draining == this) {
        work();
    } else {
        Post(std::move(work));
    }
}

void MainThreadQueue::Post(Work work) {
    std::lock_guard lock(_mutex);
    _pending.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
    std::vector<Work> batch;
    {
        std::lock_guard lock(_mutex);
        // The swap empties the queue in one step, so work that posts again does not block on a
        // mutex its own thread already holds.
        batch.swap(_pending);
    }
    // The previous pointer is kept because an item may itself drain a queue; Run must see the
    // outer one again afterwards.
    const MainThreadQueue* const outer = std::exchange(t_draining, this);
    for (Work& work : batch) {
        try {
            work();
        } catch (const std::exception& error) {
            Log::Error("Java bridge: a call handed to the main thread failed");
            Log::Exception(error);
        } catch (...) {
            Log::Error("Java bridge: a call handed to the main thread failed with an exception of unknown type");
        }
    }
    t_draining = outer;
}

std::size_t MainThreadQueue::PendingCount() const {
    std::lock_guard lock(_mutex);
    return _pending.size();
}

}  // namespace platform
