/*
 * Runs the scheduled tasks in order, with the loop's cursors stored in the list so that removals
 * made by a running task correct the loop itself.
 */
#include "framework/core/Scheduler.hpp"

#include "platform/io/Log.hpp"

#include <exception>

namespace Ostra {

void Scheduler::AddTask(TaskPtr task) { _scheduledTasks.Add(std::move(task)); }

void Scheduler::RemoveTask(const TaskPtr& task) { _scheduledTasks.Remove(task); }

void Scheduler::ProcessScheduledTasks(float deltaTime) {
    MutableList<TaskPtr>& tasks = _scheduledTasks;
    if (tasks.Count() == 0) {
        return;
    }
    tasks.currentIndex = -1;
    tasks.lastIndex = static_cast<int>(tasks.Count());
    while (++tasks.currentIndex < tasks.lastIndex) {
        // Held here: the task may remove itself while it runs.
        const TaskPtr task = tasks[static_cast<std::size_t>(tasks.currentIndex)];
        // Stays true when Invoke throws, which drops the failed task below.
        bool finished = true;
        try {
            finished = task->Invoke(deltaTime);
        } catch (const std::exception& error) {
            platform::Log::Exception(error);
        } catch (...) {
            platform::Log::Error("A scheduled task failed with an exception of unknown type");
        }
        if (finished) {
            // With tasks A, B and C, removing A at index 0 sets the cursor to -1 and the end to 2;
            // the next increment visits B at index 0.
            tasks.Remove(task);
        }
    }
    tasks.currentIndex = -1;
    tasks.lastIndex = -1;
}

}  // namespace Ostra
