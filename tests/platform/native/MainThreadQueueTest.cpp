/*
 * Exercises a queue that accepts closures from several threads and runs them on the thread that
 * calls Drain. A drain takes the work that is waiting when it starts, in order. Work posted
 * meanwhile stays pending for the next drain, and a closure that throws is logged without stopping
 * those after it.
 */
#include "platform/native/MainThreadQueue.hpp"

#include "platform/io/Log.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace platform {
namespace {

TEST(MainThreadQueueTest, DrainRunsInOrderIsolatesFailuresAndDefersWorkPostedMeanwhile) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.Post([&] { ran.push_back(1); });
    queue.Post([] { throw std::runtime_error("broken answer"); });
    queue.Post([&] {
        ran.push_back(3);
        queue.Post([&] { ran.push_back(4); });
    });
    // The capture has to exist before the drain, because the failure is logged during it.
    LogCapture log;
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "broken answer"));
    EXPECT_EQ(queue.PendingCount(), 1u);
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
}

TEST(MainThreadQueueTest, WorkPostedFromOtherThreadsRunsOnTheDrainingThread) {
    MainThreadQueue queue;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::vector<std::thread> posters;
    for (int i = 0; i < 4; ++i) {
        posters.emplace_back([&] {
            for (int j = 0; j < 50; ++j) {
                // The vector needs no lock: closures touch it only inside Drain, which runs on one
                // thread after the posters have joined.
                queue.Post([&] { ranOn.push_back(std::this_thread::get_id()); });
            }
        });
    }
    for (std::thread& poster : posters) {
        poster.join();
    }
    queue.Drain();
    ASSERT_EQ(ranOn.size(), 200u);
    for (const std::thread::id id : ranOn) {
        EXPECT_EQ(id, mainThread);
    }
}

TEST(MainThreadQueueTest, RunIsImmediateOnlyInsideTheQueuesOwnDrain) {
    MainThreadQueue queue;
    MainThreadQueue other;
    std::vector<int> ran;
    queue.Run([&] { ran.push_back(1); });
    EXPECT_TRUE(ran.empty()) << "outside a drain the work waits";
    queue.Post([&] {
        queue.Run([&] { ran.push_back(2); });
        // This queue is not the one being drained, so its work waits.
        other.Run([&] { ran.push_back(3); });
    });
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(other.PendingCount(), 1u);
    // Another thread is outside any drain, so its work waits too; joining first settles the count
    // read next.
    std::thread([&] { queue.Run([&] { ran.push_back(4); }); }).join();
    EXPECT_EQ(queue.PendingCount(), 1u);
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 4}));
}

}  // namespace
}  // namespace platform
