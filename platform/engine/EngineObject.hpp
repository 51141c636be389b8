#pragma once

#include <cstdint>
#include <memory>

namespace platform {

// The shared liveness record of one engine object. Weak handles keep it after the object
// has gone, so they can tell that it has gone. Main thread only.
struct ObjectLife {
    bool alive = true;
};

// Base of everything the engine creates and destroys: scene objects, components and
// scenes. An object counts as alive from its creation until its destruction has finished
// (its destroy hooks have run); from then on every WeakHandle to it reads as null. The
// memory itself is released later, at the end of the frame, so that a walk of the tree
// that is under way when an object goes never touches freed memory.
class EngineObject {
public:
    EngineObject() : _life(std::make_shared<ObjectLife>()), _instanceId(++s_lastInstanceId) {}
    virtual ~EngineObject() { _life->alive = false; }
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    bool IsAlive() const { return _life->alive; }
    // Unique over the run; never reused.
    std::uint64_t InstanceId() const { return _instanceId; }
    std::shared_ptr<const ObjectLife> Life() const { return _life; }

protected:
    void MarkDestroyed() { _life->alive = false; }

private:
    std::shared_ptr<ObjectLife> _life;
    std::uint64_t _instanceId;
    static inline std::uint64_t s_lastInstanceId = 0;
};

}  // namespace platform
