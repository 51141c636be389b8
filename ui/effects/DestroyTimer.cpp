/*
 * Starts a coroutine with the component that waits and then destroys the object.
 */
#include "ui/effects/DestroyTimer.hpp"

#include "platform/engine/Routine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"

namespace Alpha {

namespace {

// The object is held by reference across the wait, so the routine must not outlive it.
platform::Routine DestroyAfter(platform::SceneObject& object, float seconds) {
    co_await platform::WaitSeconds(seconds);
    platform::Destroy(&object);
}

}  // namespace

void DestroyTimer::Start() {
    // The routine ends with the component.
    StartRoutine(DestroyAfter(Object(), Time));
}

}  // namespace Alpha
