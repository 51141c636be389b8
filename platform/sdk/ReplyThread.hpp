#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::sdk {

// The stand-in services' own thread: work sent with a delay runs there once its time has
// come, in order of due time (then of sending), as a service's answers come from its own
// threads. The thread is joined by the destructor; work not yet due is dropped then.
class ReplyThread {
public:
    using Clock = std::chrono::steady_clock;
    using Work = std::function<void()>;

    ReplyThread();
    ~ReplyThread();
    ReplyThread(const ReplyThread&) = delete;
    ReplyThread& operator=(const ReplyThread&) = delete;

    void Send(Work work, Clock::duration delay);
    // Blocks until all work sent so far has run (tests). What work throws is swallowed
    // there: a listener must not take the stand-in's thread down.
    void WaitUntilIdle();

private:
    struct Item {
        Clock::time_point due;
        std::uint64_t order;
        Work work;
    };

    void Loop();

    std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<Item> _items;
    std::uint64_t _sent = 0;
    bool _running = false;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace platform::sdk
