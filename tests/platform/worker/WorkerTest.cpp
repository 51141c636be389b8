#include "platform/worker/Worker.hpp"

#include "platform/io/errors.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

// A job that waits until the test lets it go (or it is told to stop), so the test decides
// when it finishes without timing anything.
class Gate {
public:
    void Open() { _open.set_value(); }
    // Waits for the gate, giving up when `stop` is signalled; true when opened.
    bool Wait(std::stop_token stop) {
        while (!stop.stop_requested()) {
            if (_opened.wait_for(std::chrono::milliseconds(1)) == std::future_status::ready) {
                return true;
            }
        }
        return false;
    }

private:
    std::promise<void> _open;
    std::shared_future<void> _opened = _open.get_future().share();
};

// Polls as a frame loop would until the job has answered.
template <class T>
T PollUntilDone(Worker<T>& worker) {
    for (;;) {
        if (std::optional<T> result = worker.Poll()) {
            return std::move(*result);
        }
        std::this_thread::yield();
    }
}

TEST(WorkerTest, HandsTheResultToThePollerOnce) {
    Worker<std::vector<int>> worker;
    Gate gate;
    // The job owns a copy of its input, as the battle AI owns copies of the armies.
    worker.Run([&gate, input = std::vector<int>{3, 1, 2}](std::stop_token stop) {
        gate.Wait(stop);
        std::vector<int> sorted = input;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    });
    EXPECT_TRUE(worker.IsRunning());
    EXPECT_EQ(worker.Poll(), std::nullopt) << "not done before the gate opens";
    gate.Open();
    EXPECT_EQ(PollUntilDone(worker), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_EQ(worker.Poll(), std::nullopt) << "a result is handed over once";
}

TEST(WorkerTest, RefusesASecondJobWhileOneRuns) {
    Worker<int> worker;
    Gate gate;
    worker.Run([&gate](std::stop_token stop) { return gate.Wait(stop) ? 1 : 0; });
    EXPECT_THROW(worker.Run([](std::stop_token) { return 2; }), InvalidOperationError);
    gate.Open();
    EXPECT_EQ(PollUntilDone(worker), 1);
    worker.Run([](std::stop_token) { return 2; });
    EXPECT_EQ(PollUntilDone(worker), 2);
}

TEST(WorkerTest, ANewJobDropsAnUnpolledResult) {
    Worker<int> worker;
    std::atomic<bool> finished = false;
    worker.Run([&finished](std::stop_token) {
        finished = true;
        return 1;
    });
    while (worker.IsRunning()) {
        std::this_thread::yield();
    }
    ASSERT_TRUE(finished);
    worker.Run([](std::stop_token) { return 2; });
    EXPECT_EQ(PollUntilDone(worker), 2);
}

TEST(WorkerTest, CancelStopsTheJobJoinsItAndDropsItsResult) {
    Worker<int> worker;
    Gate gate;
    std::atomic<bool> sawStop = false;
    worker.Run([&](std::stop_token stop) {
        sawStop = !gate.Wait(stop);
        return 1;
    });
    worker.Cancel();
    EXPECT_TRUE(sawStop) << "the thread was joined after it saw the stop request";
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_EQ(worker.Poll(), std::nullopt);
}

TEST(WorkerTest, AnOwnerThatGoesAwayJoinsTheJobAndDropsItsResult) {
    Gate gate;
    auto alive = std::make_shared<int>(0);
    std::weak_ptr<int> watch = alive;
    {
        Worker<std::shared_ptr<int>> worker;
        worker.Run([&gate, alive = std::move(alive)](std::stop_token stop) {
            gate.Wait(stop);
            return alive;
        });
    }
    EXPECT_TRUE(watch.expired()) << "the job, its captures and its result are gone";
}

TEST(WorkerTest, AJobsExceptionIsRethrownWhereItIsPolled) {
    Worker<int> worker;
    worker.Run([](std::stop_token) -> int { throw std::runtime_error("search failed"); });
    try {
        PollUntilDone(worker);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "search failed");
    }
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_EQ(worker.Poll(), std::nullopt);
}

// A fixed-step run's delivery: whatever the job's time and the machine's load, the result
// (or the job's exception) comes with the first Poll after Run, the frame after its start.
TEST(WorkerTest, WithFirstPollDeliveryTheFirstPollWaitsForTheJob) {
    DeliveryOfNewJobs() = WorkerDelivery::FirstPoll;
    Worker<int> worker;
    worker.Run([](std::stop_token) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return 5;
    });
    EXPECT_EQ(worker.Poll(), 5);
    EXPECT_FALSE(worker.IsRunning());
    worker.Run([](std::stop_token) -> int { throw std::runtime_error("search failed"); });
    EXPECT_THROW(worker.Poll(), std::runtime_error);
    DeliveryOfNewJobs() = WorkerDelivery::AsReady;

    Gate gate;
    worker.Run([&gate](std::stop_token stop) { return gate.Wait(stop) ? 1 : 0; });
    EXPECT_EQ(worker.Poll(), std::nullopt) << "a job started as ready is not waited for";
    gate.Open();
    EXPECT_EQ(PollUntilDone(worker), 1);
}

}  // namespace
}  // namespace platform
