#pragma once

#include "framework/core/SchedulerTask.hpp"

#include <cstddef>
#include <memory>
#include <vector>

namespace Ostra {

// The framework's per-frame jobs, run on the main thread. The foundation owns one and runs
// its pass every frame; modules add tasks through scheduler_extensions.hpp. Tasks may add
// and remove tasks while a pass runs: a task added during a pass first runs in the next one,
// and removals never make the pass skip or repeat a task. A task that throws is logged and
// dropped; the others go on.
class Scheduler {
public:
    using TaskPtr = std::shared_ptr<SchedulerTask>;

    // An ordered list with the cursors of a pass running over it. Removing an item at or
    // before the item being visited moves the cursor back with it; removing an item before
    // the end of the pass shortens the pass; items appended during a pass lie beyond its end.
    template <class T>
    class MutableList {
    public:
        std::size_t Count() const { return _items.size(); }
        const T& operator[](std::size_t index) const { return _items[index]; }
        void Add(T item) { _items.push_back(std::move(item)); }
        void RemoveAt(std::size_t position) {
            _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(position));
            const auto p = static_cast<int>(position);
            if (currentIndex >= 0 && p <= currentIndex) {
                --currentIndex;
            }
            if (lastIndex >= 0 && p < lastIndex) {
                --lastIndex;
            }
        }
        // False when no item equals `item`.
        bool Remove(const T& item) {
            for (std::size_t i = 0; i < _items.size(); ++i) {
                if (_items[i] == item) {
                    RemoveAt(i);
                    return true;
                }
            }
            return false;
        }
        void Clear() {
            _items.clear();
            currentIndex = -1;
            lastIndex = -1;
        }

        // The item being visited, and the end of the pass (exclusive); -1 outside a pass.
        int currentIndex = -1;
        int lastIndex = -1;

    private:
        std::vector<T> _items;
    };

    void AddTask(TaskPtr task);
    // Removes the first occurrence; nothing when the task is not scheduled.
    void RemoveTask(const TaskPtr& task);
    std::size_t TaskCount() const { return _scheduledTasks.Count(); }

    // One pass over the tasks scheduled when it begins; `deltaTime` is the frame's scaled
    // time in seconds.
    void ProcessScheduledTasks(float deltaTime);

private:
    MutableList<TaskPtr> _scheduledTasks;
};

}  // namespace Ostra
