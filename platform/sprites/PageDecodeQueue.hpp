#pragma once

#include "platform/render/Image.hpp"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

// The atlas pages' decodes, run one at a time in the order they were added on a thread of
// their own, so that a scene's start does not hold every page it loads half-decoded at
// once. A job awaited before that thread reached it runs on the awaiting thread at once:
// a first draw never waits behind pages it does not draw, and at most two jobs run at
// once. What a job answers is only ever taken by Await, so a run's frames do not depend on
// the threads' timing. Jobs must not throw.
class PageDecodeQueue {
public:
    using Job = std::function<Image()>;
    class Ticket;

    // The queue every atlas loader shares; its thread starts with the first job.
    static PageDecodeQueue& Shared();

    PageDecodeQueue() = default;
    // Waits for the job running on the queue's thread, if any; the others are left to
    // their awaiting threads.
    ~PageDecodeQueue();
    PageDecodeQueue(const PageDecodeQueue&) = delete;
    PageDecodeQueue& operator=(const PageDecodeQueue&) = delete;

    // Queues `job`. A ticket dropped before its job started drops the job too.
    std::shared_ptr<Ticket> Add(Job job);
    // The job's picture, once: waits while it runs, runs it here if it has not started.
    static Image Await(Ticket& ticket);

private:
    void Work();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::weak_ptr<Ticket>> _waiting;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace platform
