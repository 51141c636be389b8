/*
 * Turns changes of the enabled flag into lifecycle notices and passes routine requests to the
 * engine's scheduler. Both depend on the object's state in the hierarchy, not on the component
 * alone. The base per-frame hooks report themselves to Lifecycle.
 */
#include "platform/engine/Component.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Lifecycle.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"

namespace platform {

Component::~Component() = default;

void Component::Update() {
    Lifecycle::ReachedBaseHook(*this, Lifecycle::Hook::Update);
}

void Component::LateUpdate() {
    Lifecycle::ReachedBaseHook(*this, Lifecycle::Hook::LateUpdate);
}

void Component::OnEndOfFrame() {
    Lifecycle::ReachedBaseHook(*this, Lifecycle::Hook::EndOfFrame);
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    // The effective state is compared before and after, since the flag alone does not decide it:
    // on an inactive object the flag changes but no notice is sent.
    const bool was = IsActiveAndEnabled();
    _enabled = enabled;
    Lifecycle::TreeChanged();
    const bool now = IsActiveAndEnabled();
    if (was != now) {
        Lifecycle::EnabledChanged(*this, now);
    }
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroying && IsAlive() && _object != nullptr && _object->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return StartRoutineImpl(std::move(routine), nullptr);
}

void Component::StartRoutine(Routine routine, RoutineHandle& handle) {
    StartRoutineImpl(std::move(routine), &handle);
}

RoutineHandle Component::StartRoutineImpl(Routine routine, RoutineHandle* handleOut) {
    // The component's own enabled flag is not tested, so a disabled component on an active object
    // can start routines. It must already be placed on an object, because `_object` is read here.
    if (!IsAlive() || _destroying || !_object->ActiveInHierarchy()) {
        Log::Error("Routine could not be started: the object '" + _object->Name() +
                   "' is inactive or destroyed");
        if (handleOut != nullptr) {
            // Clears whatever the caller's handle held, so that it does not go on naming an
            // earlier routine after a refused start.
            handleOut->Reset();
        }
        return {};
    }
    return Engine::Get().Routines().Start(*this, std::move(routine), handleOut);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    handle.Stop();
}

void Component::StopAllRoutines() {
    Engine::Get().Routines().StopAll(*this);
}

}  // namespace platform
