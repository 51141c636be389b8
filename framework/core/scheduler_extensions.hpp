#pragma once

// The ways modules add jobs to a scheduler. Each makes a task, adds it and returns it, so
// that the caller can remove it before it runs. Delays are seconds of frame time.

#include "framework/core/Scheduler.hpp"
#include "framework/core/SchedulerActionTask.hpp"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Ostra {

inline std::shared_ptr<SchedulerActionTask<>> AddActionDelayedTask(Scheduler& scheduler,
                                                                   std::function<void()> delegate,
                                                                   float delayTime) {
    auto task = std::make_shared<SchedulerActionTask<>>(std::move(delegate), delayTime);
    scheduler.AddTask(task);
    return task;
}

inline std::shared_ptr<SchedulerActionTask<>> AddActionTask(Scheduler& scheduler, std::function<void()> delegate) {
    return AddActionDelayedTask(scheduler, std::move(delegate), 0.0f);
}

template <class T>
std::shared_ptr<SchedulerActionTask<T>> AddActionDelayedTask(Scheduler& scheduler,
                                                              std::type_identity_t<std::function<void(T)>> delegate,
                                                              float delayTime, T args) {
    auto task = std::make_shared<SchedulerActionTask<T>>(std::move(delegate), delayTime, std::move(args));
    scheduler.AddTask(task);
    return task;
}

template <class T>
std::shared_ptr<SchedulerActionTask<T>> AddActionTask(Scheduler& scheduler,
                                                      std::type_identity_t<std::function<void(T)>> delegate, T args) {
    return AddActionDelayedTask<T>(scheduler, std::move(delegate), 0.0f, std::move(args));
}

// The dynamic tasks: any callable with its whole argument list, bound now and passed when
// the task runs.
template <class F, class... Args>
std::shared_ptr<SchedulerActionTask<std::decay_t<Args>...>> AddDelayedTask(Scheduler& scheduler, F&& delegate,
                                                                            float delayTime, Args&&... args) {
    auto task = std::make_shared<SchedulerActionTask<std::decay_t<Args>...>>(
        std::function<void(std::decay_t<Args>...)>(std::forward<F>(delegate)), delayTime,
        std::forward<Args>(args)...);
    scheduler.AddTask(task);
    return task;
}

template <class F, class... Args>
std::shared_ptr<SchedulerActionTask<std::decay_t<Args>...>> AddTask(Scheduler& scheduler, F&& delegate,
                                                                    Args&&... args) {
    return AddDelayedTask(scheduler, std::forward<F>(delegate), 0.0f, std::forward<Args>(args)...);
}

}  // namespace Ostra
