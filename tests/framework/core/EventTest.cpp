/*
 * Checks how Event delivers a raise to its handlers. They run in the order of their addition, an
 * exception from one goes to the log while the rest still run, and a raise keeps to the handlers
 * present when it began. The last case mixes adding, removing and raising across threads.
 */
#include "framework/core/Event.hpp"

#include "platform/io/Log.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Ostra {
namespace {

TEST(EventTest, RaisesInOrderOfAdditionAndAThrowingHandlerDoesNotStopTheOthers) {
    Event<int> event;
    std::vector<std::string> calls;
    event.Add([&](int value) { calls.push_back("first " + std::to_string(value)); });
    event.Add([](int) { throw std::runtime_error("listener broke"); });
    const auto token = event.Add([&](int value) { calls.push_back("third " + std::to_string(value)); });

    platform::LogCapture log;
    event.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 7", "third 7"}));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Exception, "listener broke"));

    // The second removal finds no handler for the token and must change nothing, so the first
    // handler still answers the next raise.
    event.Remove(token);
    event.Remove(token);
    calls.clear();
    event.Raise(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 8"}));
}

TEST(EventTest, ARaiseCallsTheHandlersOfItsSnapshot) {
    Event<> event;
    std::vector<std::string> calls;
    // Declared ahead of both Add calls because the first handler captures it by reference; the
    // real token is filled in before the first raise.
    Event<>::Token second = 0;
    event.Add([&] {
        calls.push_back("first");
        event.Remove(second);
        event.Add([&] { calls.push_back("added"); });
    });
    second = event.Add([&] { calls.push_back("second"); });

    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    event.Raise();
    // The removal and addition made during the first raise show only now. This raise adds another
    // handler in turn, which would first run in a third raise.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

// Handlers come and go on other threads while the main thread raises.
TEST(EventTest, HandlersMayBeAddedAndRemovedFromOtherThreadsWhileRaising) {
    Event<> event;
    std::atomic<int> calls{0};
    event.Add([&] { ++calls; });
    std::atomic<bool> stop{false};
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i) {
        workers.emplace_back([&] {
            while (!stop) {
                const auto token = event.Add([&] { ++calls; });
                event.Remove(token);
            }
        });
    }
    for (int i = 0; i < 2000; ++i) {
        event.Raise();
    }
    stop = true;
    for (std::thread& worker : workers) {
        worker.join();
    }
    // The permanent handler alone gives 2000 calls; handlers the workers had in place at a raise
    // add an unpredictable number, so only the lower bound is fixed.
    EXPECT_GE(calls.load(), 2000);
    calls = 0;
    event.Raise();
    EXPECT_EQ(calls.load(), 1);
}

}  // namespace
}  // namespace Ostra
