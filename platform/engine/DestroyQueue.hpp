#pragma once

#include "platform/engine/EngineObject.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <memory>
#include <vector>

namespace platform {

class Time;

// Destruction requested for later (the end of this frame, or after a delay of scaled
// time) and the memory of destroyed objects, which is released only at the end of the
// frame so that walks under way never touch freed memory.
class DestroyQueue {
public:
    explicit DestroyQueue(const Time& time) : _time(time) {}
    ~DestroyQueue();
    DestroyQueue(const DestroyQueue&) = delete;
    DestroyQueue& operator=(const DestroyQueue&) = delete;

    // `target` is a scene object or a component; other engine objects are refused with
    // ArgumentError. A delay of 0 or less means the end of the current frame.
    void Enqueue(EngineObject& target, float delaySeconds);
    // Destroys every queued target that is due, in the order queued; targets queued by the
    // destroy hooks meanwhile are destroyed too when due.
    void ProcessDue();
    void Bury(std::unique_ptr<EngineObject> object);
    // Releases what has been buried. Only called where no walk is under way.
    void Collect();

private:
    struct Pending {
        WeakHandle<EngineObject> target;
        double dueTime;
    };

    const Time& _time;
    std::vector<Pending> _pending;
    std::vector<std::unique_ptr<EngineObject>> _buried;
};

}  // namespace platform
