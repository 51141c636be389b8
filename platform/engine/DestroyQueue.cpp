/*
 * Splits destruction into two stages: due targets are handed to Lifecycle, while buried objects
 * keep their memory until Collect. Targets wait as weak handles with a due time in scaled seconds,
 * so the queue does not keep them alive. The free functions at the end are the entry points, one
 * queued and one immediate.
 */
#include "platform/engine/DestroyQueue.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Lifecycle.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/Time.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/errors.hpp"

namespace platform {

namespace {

void DestroyNow(EngineObject& target) {
    if (auto* object = dynamic_cast<SceneObject*>(&target)) {
        Lifecycle::Destroy(*object);
    } else if (auto* component = dynamic_cast<Component*>(&target)) {
        Lifecycle::Destroy(*component);
    } else {
        throw ArgumentError("Only scene objects and components can be destroyed.", "target");
    }
}

}  // namespace

DestroyQueue::~DestroyQueue() {
    Collect();
}

void DestroyQueue::Enqueue(EngineObject& target, float delaySeconds) {
    // The type is tested here too, so that the error reaches the caller who queued the target
    // rather than ProcessDue.
    if (dynamic_cast<SceneObject*>(&target) == nullptr && dynamic_cast<Component*>(&target) == nullptr) {
        throw ArgumentError("Only scene objects and components can be destroyed.", "target");
    }
    // Negative and NaN delays also become 0.
    const double delay = delaySeconds > 0.0f ? delaySeconds : 0.0;
    _pending.push_back({WeakHandle<EngineObject>(target), _time.ScaledTime() + delay});
}

void DestroyQueue::ProcessDue() {
    const double now = _time.ScaledTime();
    std::vector<Pending> later;
    // Destroy hooks may queue more targets and make the vector reallocate, hence the index, the
    // copied entry and the size read again each round.
    for (std::size_t i = 0; i < _pending.size(); ++i) {
        const Pending entry = _pending[i];
        if (entry.dueTime > now) {
            later.push_back(entry);
        } else if (EngineObject* target = entry.target.Get()) {
            DestroyNow(*target);
        }
    }
    _pending = std::move(later);
}

void DestroyQueue::Bury(std::unique_ptr<EngineObject> object) {
    _buried.push_back(std::move(object));
}

void DestroyQueue::Collect() {
    // Moved out first, so that a destructor reaching the engine never sees the list half
    // cleared.
    std::vector<std::unique_ptr<EngineObject>> buried = std::move(_buried);
    // Objects buried by the destructors that run next land in this emptied list and wait for the
    // following Collect.
    _buried.clear();
    buried.clear();
}

void Destroy(EngineObject* target, float delaySeconds) {
    if (target != nullptr && target->IsAlive()) {
        Engine::Get().Destroyer().Enqueue(*target, delaySeconds);
    }
}

// Runs the destruction inside this call, without the queue. Null and already destroyed targets are
// ignored, as in Destroy.
void DestroyImmediate(EngineObject* target) {
    if (target != nullptr && target->IsAlive()) {
        DestroyNow(*target);
    }
}

}  // namespace platform
