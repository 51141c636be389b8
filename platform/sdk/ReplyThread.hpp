#pragma once

#include "platform/engine/Signal.hpp"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
class Engine;
}

namespace platform::sdk {

// The stand-in services' own thread: work sent with a delay runs there once its time has
// come, in order of due time (then of sending), as a service's answers come from its own
// threads. The thread is joined by the destructor; work not yet due is dropped then.
//
// In game time (headless fixed-step runs, SetGameTime) a reply thread runs no thread: its
// delays count the engine's unscaled time, and the work runs on the main thread at the start
// of the first frame whose time has reached it (Engine::FrameStarted), so that a reply
// arrives on the same frame every run, whatever the machine's load.
class ReplyThread {
public:
    using Clock = std::chrono::steady_clock;
    using Work = std::function<void()>;

    // Reply threads made from now on count `engine`'s time; null (the default): the wall
    // clock. The composition root sets it before the services start and clears it before
    // the engine goes.
    static void SetGameTime(Engine* engine);

    ReplyThread();
    ~ReplyThread();
    ReplyThread(const ReplyThread&) = delete;
    ReplyThread& operator=(const ReplyThread&) = delete;

    void Send(Work work, Clock::duration delay);
    // Blocks until all work sent so far has run (tests); in game time it returns at once, as
    // work runs only between frames. What work throws is swallowed there: a listener must not
    // take the stand-in's thread down.
    void WaitUntilIdle();

private:
    struct Item {
        // From the wall clock's origin, or from the engine's start in game time.
        Clock::duration due;
        std::uint64_t order;
        Work work;
    };
    struct Queue {
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<Item> items;
        std::uint64_t sent = 0;
        bool running = false;
        bool stopping = false;

        // The first item due by `now`, or end(). Under the lock.
        std::vector<Item>::iterator NextDue(Clock::duration now);
        // Runs what is due by `now`, in order, the lock released around each work.
        void RunDue(std::unique_lock<std::mutex>& lock, const std::function<Clock::duration()>& now);
    };

    void Loop();
    Clock::duration Now() const;

    Engine* _engine = nullptr;
    Signal<>::Token _frameHandler = 0;
    std::shared_ptr<Queue> _queue = std::make_shared<Queue>();
    std::thread _thread;
};

}  // namespace platform::sdk
