/*
 * Checks the scheduler's passes over its task list. Tasks are added through the helper functions,
 * and a call of ProcessScheduledTasks is one pass that runs the due tasks in the order they were
 * added and then drops them. Tasks may add or remove others while a pass is under way; the list
 * keeps two cursors for this and moves them on removal. The first test checks the visible
 * behaviour from a table, the second the cursors themselves.
 */
#include "framework/core/Scheduler.hpp"

#include "framework/core/scheduler_extensions.hpp"
#include "platform/io/Log.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ostra {
namespace {

using Strings = std::vector<std::string>;

// Each case schedules tasks that write to the journal, then runs passes of 0.2 s; the
// journal holds "<pass>:<task>" for every call.
struct SchedulerCase {
    const char* name;
    // Tasks run after this function has returned, so they capture write by value and not by
    // reference.
    std::function<void(Scheduler&, std::function<void(const std::string&)> write)> schedule;
    int passes;
    Strings journal;
    std::size_t tasksLeft;
};

TEST(SchedulerTest, PassesFollowTheRulesOfTheList) {
    const std::vector<SchedulerCase> cases = {
        {"a task added during the pass runs in the next pass",
         [](Scheduler& s, auto write) {
             AddActionTask(s, [&s, write] {
                 write("a");
                 AddActionTask(s, [write] { write("added"); });
             });
             AddActionTask(s, [write] { write("b"); });
         },
         2,
         {"1:a", "1:b", "2:added"},
         0},
        {"a task removing itself does not make the pass skip the next one",
         [](Scheduler& s, auto write) {
             // The task needs its own handle, which exists only once AddActionTask has returned,
             // so an empty holder is captured and filled afterwards. It is a weak pointer because
             // a shared one would let the task keep itself alive through its own delegate.
             auto self = std::make_shared<std::weak_ptr<SchedulerTask>>();
             *self = AddActionTask(s, [&s, self, write] {
                 write("a");
                 s.RemoveTask(self->lock());
             });
             AddActionTask(s, [write] { write("b"); });
         },
         1,
         {"1:a", "1:b"},
         0},
        {"a task removing the one after it shortens the pass and visits the rest once",
         [](Scheduler& s, auto write) {
             // Filled once the second task exists, which is still before the first pass. When a
             // removes that task, c moves up into its place and must be run there exactly once.
             auto next = std::make_shared<std::shared_ptr<SchedulerTask>>();
             AddActionTask(s, [&s, next, write] {
                 write("a");
                 s.RemoveTask(*next);
             });
             *next = AddActionTask(s, [write] { write("removed"); });
             AddActionTask(s, [write] { write("c"); });
         },
         2,
         {"1:a", "1:c"},
         0},
        {"a delay of 0.5 in frames of 0.2 runs in the third pass",
         [](Scheduler& s, auto write) { AddActionDelayedTask(s, [write] { write("late"); }, 0.5f); },
         3,
         {"3:late"},
         0},
        {"a throwing task is dropped and the pass goes on",
         [](Scheduler& s, auto write) {
             // Two passes with a single logged exception show that the broken task is not tried
             // again.
             AddActionTask(s, [] { throw std::runtime_error("task broke"); });
             AddActionTask(s, [write] { write("after"); });
         },
         2,
         {"1:after"},
         0},
        {"an empty delegate is removed once its delay has run out",
         [](Scheduler& s, auto) { AddActionDelayedTask(s, std::function<void()>(), 0.3f); },
         2,
         {},
         0},
        {"typed and dynamic tasks pass their arguments",
         [](Scheduler& s, auto write) {
             AddActionTask<std::string>(s, [write](std::string text) { write(text); }, "typed");
             // With passes of 0.2 s a delay of 0.3 s is used up in the second pass, whereas the
             // 0.1 s of the last task here is over in the first.
             AddActionDelayedTask<int>(s, [write](int n) { write("n=" + std::to_string(n)); }, 0.3f, 5);
             AddTask(s, [write](const std::string& a, int b) { write(a + std::to_string(b)); }, std::string("dyn"), 2);
             AddDelayedTask(s, [write] { write("dynamic without arguments"); }, 0.1f);
         },
         2,
         {"1:typed", "1:dyn2", "1:dynamic without arguments", "2:n=5"},
         0},
        {"a task removed before its pass never runs",
         [](Scheduler& s, auto write) { s.RemoveTask(AddActionTask(s, [write] { write("never"); })); },
         1,
         {},
         0},
    };
    for (const SchedulerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler scheduler;
        Strings journal;
        // Declared outside the loop because write reads it by reference: an entry gets the number
        // of the pass in which the task runs, not of the moment it was scheduled.
        int pass = 0;
        c.schedule(scheduler, [&](const std::string& entry) { journal.push_back(std::to_string(pass) + ":" + entry); });
        platform::LogCapture log;
        for (pass = 1; pass <= c.passes; ++pass) {
            // Delays run down by the time handed to the passes: a delay of 0.5 s is still open
            // after 0.2 and 0.4 and is due at 0.6, in the third pass.
            scheduler.ProcessScheduledTasks(0.2f);
        }
        EXPECT_EQ(journal, c.journal);
        EXPECT_EQ(scheduler.TaskCount(), c.tasksLeft);
        // The expected count hangs on the case's name, so the word "throwing" must stay in the
        // name of the case that throws and out of the others.
        EXPECT_EQ(log.Count(platform::LogLevel::Exception), std::string(c.name).find("throwing") != std::string::npos ? 1u : 0u);
    }
}

TEST(SchedulerTest, RemovalsMoveTheCursorsOfARunningPass) {
    Scheduler::MutableList<int> list;
    for (int i = 0; i < 5; ++i) {
        list.Add(i);
    }
    // Set by hand to look like a pass standing at index 2. The end is exclusive: with lastIndex at
    // 4 the pass covers indices 0 to 3, and the entry at index 4 counts as added later.
    list.currentIndex = 2;
    list.lastIndex = 4;
    list.RemoveAt(1);  // before the cursor: both move back
    EXPECT_EQ(list.currentIndex, 1);
    EXPECT_EQ(list.lastIndex, 3);
    list.RemoveAt(2);  // ahead of the cursor, inside the pass: the pass ends one earlier
    EXPECT_EQ(list.currentIndex, 1);
    EXPECT_EQ(list.lastIndex, 2);
    list.RemoveAt(2);  // appended during the pass: nothing moves
    EXPECT_EQ(list.currentIndex, 1);
    EXPECT_EQ(list.lastIndex, 2);
    EXPECT_FALSE(list.Remove(42));
    list.Clear();
    // Clearing takes both cursors to -1, so neither points at an entry that is gone.
    EXPECT_EQ(list.currentIndex, -1);
    EXPECT_EQ(list.lastIndex, -1);
}

}  // namespace
}  // namespace Ostra
