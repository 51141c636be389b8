/*
 * Runs picture decoding on one background thread, while a caller that needs its picture sooner
 * does the work itself. Add queues a ticket, and whichever of the worker and Await claims its job
 * first runs it; the other finds none. Each ticket has its own lock, so a running job does not
 * hold up the queue.
 */
#include "platform/sprites/PageDecodeQueue.hpp"

#include <utility>

namespace platform {

class PageDecodeQueue::Ticket {
public:
    explicit Ticket(Job job) : _job(std::move(job)) {}

    // Takes the job to run on this thread; none when another thread took it first.
    Job Claim() {
        const std::lock_guard lock(_mutex);
        // Emptying the job under the lock is what keeps it from running twice.
        return std::exchange(_job, nullptr);
    }
    void Finish(Image picture) {
        {
            const std::lock_guard lock(_mutex);
            _picture = std::move(picture);
            _done = true;
        }
        _finished.notify_all();
    }
    Image Take() {
        std::unique_lock lock(_mutex);
        _finished.wait(lock, [this] { return _done; });
        // The picture is moved out, so a ticket can be awaited for it only once.
        return std::move(_picture);
    }

private:
    std::mutex _mutex;
    std::condition_variable _finished;
    Job _job;
    Image _picture;
    bool _done = false;
};

PageDecodeQueue& PageDecodeQueue::Shared() {
    static PageDecodeQueue queue;
    return queue;
}

// A job already running is finished before the join returns; those still waiting are not started
// by the worker.
PageDecodeQueue::~PageDecodeQueue() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    if (_thread.joinable()) {
        _thread.join();
    }
}

std::shared_ptr<PageDecodeQueue::Ticket> PageDecodeQueue::Add(Job job) {
    auto ticket = std::make_shared<Ticket>(std::move(job));
    {
        const std::lock_guard lock(_mutex);
        _waiting.push_back(ticket);
        if (!_thread.joinable()) {
            _thread = std::thread([this] { Work(); });
        }
    }
    _wake.notify_one();
    return ticket;
}

Image PageDecodeQueue::Await(Ticket& ticket) {
    if (const Job job = ticket.Claim()) {
        ticket.Finish(job());
    }
    return ticket.Take();
}

void PageDecodeQueue::Work() {
    for (;;) {
        std::shared_ptr<Ticket> ticket;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_waiting.empty(); });
            if (_stopping) {
                return;
            }
            // The queue does not keep tickets alive: one its caller has let go is dropped without
            // decoding.
            ticket = _waiting.front().lock();
            _waiting.pop_front();
        }
        if (ticket == nullptr) {
            continue;
        }
        if (const Job job = ticket->Claim()) {
            ticket->Finish(job());
        }
    }
}

}  // namespace platform
