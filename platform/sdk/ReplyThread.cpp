/*
 * Runs delayed work in order of due time, from a thread of its own or from the engine's frame
 * signal. The constructor picks the mode once, from the engine set at that moment; Send and RunDue
 * are common to both. The queue is shared state under one mutex, and its condition variable
 * signals new work, finished work and stopping.
 */
#include "platform/sdk/ReplyThread.hpp"

#include "platform/engine/Engine.hpp"

#include <algorithm>
#include <utility>

namespace platform::sdk {

namespace {

Engine*& GameTimeEngine() {
    static Engine* engine = nullptr;
    return engine;
}

// The engine's time is a double in seconds; the cast cuts it to whole clock ticks.
ReplyThread::Clock::duration GameTimeOf(Engine& engine) {
    return std::chrono::duration_cast<ReplyThread::Clock::duration>(
        std::chrono::duration<double>(engine.Time().UnscaledTime()));
}

}  // namespace

void ReplyThread::SetGameTime(Engine* engine) { GameTimeEngine() = engine; }

ReplyThread::ReplyThread() : _engine(GameTimeEngine()) {
    if (_engine == nullptr) {
        _thread = std::thread([this] { Loop(); });
        return;
    }
    // The handler holds the queue weakly: an engine that outlives this thread calls a no-op.
    _frameHandler = _engine->FrameStarted().Add([queue = std::weak_ptr<Queue>(_queue), engine = _engine] {
        if (const std::shared_ptr<Queue> live = queue.lock()) {
            std::unique_lock lock(live->mutex);
            live->RunDue(lock, [engine] { return GameTimeOf(*engine); });
        }
    });
}

ReplyThread::~ReplyThread() {
    if (!_thread.joinable()) {
        // The stored engine is touched only while it is still the set and current one. Otherwise
        // the handler stays behind and does nothing, as its weak queue has expired.
        if (GameTimeEngine() == _engine && Engine::Current() == _engine) {
            _engine->FrameStarted().Remove(_frameHandler);
        }
        return;
    }
    {
        // Set under the lock, so that Loop cannot miss it between testing the flag and starting to
        // wait.
        std::lock_guard lock(_queue->mutex);
        _queue->stopping = true;
    }
    _queue->changed.notify_all();
    _thread.join();
}

ReplyThread::Clock::duration ReplyThread::Now() const {
    return _engine != nullptr ? GameTimeOf(*_engine) : Clock::now().time_since_epoch();
}

void ReplyThread::Send(Work work, Clock::duration delay) {
    {
        std::lock_guard lock(_queue->mutex);
        _queue->items.push_back({Now() + delay, _queue->sent++, std::move(work)});
    }
    // Wakes Loop even if it already waits for an item, since the new one may be due sooner.
    _queue->changed.notify_all();
}

void ReplyThread::WaitUntilIdle() {
    if (_engine != nullptr) {
        return;
    }
    std::unique_lock lock(_queue->mutex);
    // An item leaves the queue before it runs, so an empty queue alone would end the wait while
    // the last work is still going. Work must not call this itself: running stays true until it
    // returns.
    _queue->changed.wait(lock, [this] { return (_queue->items.empty() && !_queue->running) || _queue->stopping; });
}

std::vector<ReplyThread::Item>::iterator ReplyThread::Queue::NextDue(Clock::duration now) {
    const auto next = std::min_element(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    return next != items.end() && next->due <= now ? next : items.end();
}

void ReplyThread::Queue::RunDue(std::unique_lock<std::mutex>& lock, const std::function<Clock::duration()>& now) {
    // Searched afresh after each work, because a Send during the unlocked call can invalidate
    // iterators. The time is read again too, so work that fell due meanwhile runs in the same
    // pass.
    for (auto next = NextDue(now()); next != items.end() && !stopping; next = NextDue(now())) {
        Work work = std::move(next->work);
        items.erase(next);
        running = true;
        lock.unlock();
        try {
            work();
        } catch (...) {
        }
        lock.lock();
        running = false;
        changed.notify_all();
    }
}

void ReplyThread::Loop() {
    Queue& queue = *_queue;
    std::unique_lock lock(queue.mutex);
    while (!queue.stopping) {
        queue.RunDue(lock, [] { return Clock::now().time_since_epoch(); });
        // Stopping may have been set while work ran unlocked; its notification is then past and a
        // wait could miss it.
        if (queue.stopping) {
            return;
        }
        if (queue.items.empty()) {
            queue.changed.wait(lock);
            continue;
        }
        const auto next = std::min_element(queue.items.begin(), queue.items.end(),
                                           [](const Item& a, const Item& b) { return a.due < b.due; });
        // A copy: the wait releases the lock, and a Send meanwhile may move the items.
        const Clock::time_point due(next->due);
        queue.changed.wait_until(lock, due);
    }
}

}  // namespace platform::sdk
