#pragma once

#include "framework/core/SchedulerTask.hpp"

#include <functional>
#include <tuple>
#include <utility>

namespace Ostra {

// Waits `delayTime` seconds of frame time, then calls `delegate` once with `args`. One
// template for every kind the scheduler knows: without arguments (SchedulerActionTask<>),
// with one typed argument (SchedulerActionTask<T>), and with a list of arguments bound when
// the task is made (what the dynamic tasks of scheduler_extensions.hpp create).
//
// The delay is counted down before it is tested, in the pass that first sees the task: a
// delay of 0 runs in that pass, 0.5 in frames of 0.2 s in the third (0.3, 0.1, -0.1). An
// empty delegate makes the task end without a call.
template <class... Args>
class SchedulerActionTask final : public SchedulerTask {
public:
    SchedulerActionTask(std::function<void(Args...)> taskDelegate, float delay, Args... taskArgs)
        : delegate(std::move(taskDelegate)), delayTime(delay), args(std::move(taskArgs)...) {}

    bool Invoke(float deltaTime) override {
        delayTime -= deltaTime;
        if (delayTime > 0.0f) {
            return false;
        }
        if (delegate) {
            std::apply(delegate, args);
        }
        return true;
    }

    std::function<void(Args...)> delegate;
    float delayTime;
    std::tuple<Args...> args;
};

}  // namespace Ostra
