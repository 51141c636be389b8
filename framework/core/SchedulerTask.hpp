#pragma once

namespace Ostra {

// A job of the framework scheduler (Scheduler.hpp).
class SchedulerTask {
public:
    virtual ~SchedulerTask() = default;

    // One pass of the scheduler: `deltaTime` is the frame's scaled time in seconds. True when
    // the task is finished and must be removed.
    virtual bool Invoke(float deltaTime) = 0;
};

}  // namespace Ostra
