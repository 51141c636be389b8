#include "platform/sdk/ReplyThread.hpp"

#include <algorithm>
#include <utility>

namespace platform::sdk {

ReplyThread::ReplyThread() : _thread([this] { Loop(); }) {}

ReplyThread::~ReplyThread() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    _thread.join();
}

void ReplyThread::Send(Work work, Clock::duration delay) {
    {
        std::lock_guard lock(_mutex);
        _items.push_back({Clock::now() + delay, _sent++, std::move(work)});
    }
    _changed.notify_all();
}

void ReplyThread::WaitUntilIdle() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return (_items.empty() && !_running) || _stopping; });
}

void ReplyThread::Loop() {
    std::unique_lock lock(_mutex);
    for (;;) {
        if (_stopping) {
            return;
        }
        if (_items.empty()) {
            _changed.wait(lock);
            continue;
        }
        const auto next = std::min_element(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next->due > Clock::now()) {
            // A copy: the wait releases the lock, and a Send meanwhile may move the items.
            const Clock::time_point due = next->due;
            _changed.wait_until(lock, due);
            continue;
        }
        Work work = std::move(next->work);
        _items.erase(next);
        _running = true;
        lock.unlock();
        try {
            work();
        } catch (...) {
        }
        lock.lock();
        _running = false;
        _changed.notify_all();
    }
}

}  // namespace platform::sdk
