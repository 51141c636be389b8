/*
 * Checks that decode jobs run one at a time on the queue's own thread, that awaiting a job still
 * in line runs it on the awaiting thread, and that a job without a ticket is skipped. Each test
 * parks the queue's thread in a first job behind a gate, so the fate of the jobs behind it does
 * not depend on timing.
 */
#include "platform/sprites/PageDecodeQueue.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace platform {
namespace {

// Spins until `flag` is set; no clock involved.
void WaitFor(const std::atomic<bool>& flag) {
    while (!flag) {
        std::this_thread::yield();
    }
}

TEST(PageDecodeQueueTest, JobsRunOneAtATimeAndOneAwaitedBeforeItsTurnRunsOnTheAwaitingThread) {
    PageDecodeQueue queue;
    std::promise<void> release;
    const std::shared_future<void> gate = release.get_future().share();
    std::atomic<bool> firstStarted = false;
    std::atomic<bool> secondStarted = false;
    std::thread::id firstOn;
    std::thread::id thirdOn;
    const auto first = queue.Add([&] {
        // Stored before the atomic flag is set, so the test thread can read this plain variable
        // after awaiting the job.
        firstOn = std::this_thread::get_id();
        firstStarted = true;
        gate.wait();
        return Image(1, 1);
    });
    const auto second = queue.Add([&] {
        secondStarted = true;
        return Image(2, 2);
    });
    const auto third = queue.Add([&] {
        thirdOn = std::this_thread::get_id();
        return Image(3, 3);
    });
    WaitFor(firstStarted);

    // The gate is still closed, so this would hang if Await waited for the jobs ahead.
    EXPECT_EQ(PageDecodeQueue::Await(*third).Width(), 3);
    EXPECT_EQ(thirdOn, std::this_thread::get_id()) << "not left waiting behind the running job";
    EXPECT_FALSE(secondStarted) << "the queue's thread runs one job at a time";

    release.set_value();
    EXPECT_EQ(PageDecodeQueue::Await(*first).Width(), 1);
    EXPECT_NE(firstOn, std::this_thread::get_id());
    EXPECT_EQ(PageDecodeQueue::Await(*second).Width(), 2);
}

TEST(PageDecodeQueueTest, AJobWhoseTicketIsDroppedBeforeItStartsNeverRuns) {
    PageDecodeQueue queue;
    std::promise<void> release;
    const std::shared_future<void> gate = release.get_future().share();
    std::atomic<bool> blockerStarted = false;
    std::atomic<bool> droppedRan = false;
    std::atomic<bool> lastRan = false;
    const auto blocker = queue.Add([&] {
        blockerStarted = true;
        gate.wait();
        return Image();
    });
    WaitFor(blockerStarted);
    // The returned ticket dies with this statement, while the blocker still holds the queue's
    // thread.
    queue.Add([&] {
        droppedRan = true;
        return Image(64, 64);
    });
    // Added after the dropped job, so once this one runs the dropped job's turn has passed.
    const auto last = queue.Add([&] {
        lastRan = true;
        return Image();
    });
    release.set_value();
    WaitFor(lastRan);
    EXPECT_FALSE(droppedRan);
}

}  // namespace
}  // namespace platform
