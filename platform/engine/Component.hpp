#pragma once

#include "platform/engine/EngineObject.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/RoutineHandle.hpp"

#include <any>
#include <cstdint>
#include <string_view>

namespace platform {

class SceneObject;

// Base of every behaviour placed on a scene object. The engine calls the hooks below; the
// order is written down in Engine.hpp. In short:
//   Awake        at once, inside AddComponent, on an active or inactive object
//   OnEnable     after Awake, and whenever the component becomes enabled in an active
//                hierarchy
//   Start        once, in the start pass of the first frame in which the component is
//                enabled and active, before its first Update
//   Update, LateUpdate, OnEndOfFrame   every frame while enabled and active, once started
//   OnDisable    when it stops being enabled and active, and before OnDestroy
//   OnDestroy    once, when it or its object is destroyed (children's hooks first)
//   OnApplicationPause/Focus/Quit      the application's reports, while enabled and active
// The component's scene object is known from Awake on (not in the constructor). An
// exception thrown by a hook the engine calls is logged and the engine goes on.
class Component : public EngineObject {
public:
    ~Component() override;

    SceneObject& Object() const { return *_object; }

    bool Enabled() const { return _enabled; }
    // Enabling or disabling runs OnEnable or OnDisable at once when the object is active.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // True from the start of its destruction.
    bool IsDestroying() const { return _destroying; }

    // Starts a routine on this component (see Routine.hpp); its first step runs inside this
    // call. The routine stops when the component is destroyed or its object becomes
    // inactive. On an inactive or destroyed component it logs an error and answers an
    // empty handle.
    RoutineHandle StartRoutine(Routine routine);
    // The same, storing the handle in `handle` before the first step runs, so that a
    // routine that clears or tests `handle` in that step sees its own.
    void StartRoutine(Routine routine, RoutineHandle& handle);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

    // A named message sent to the component's object (SceneObject::SendMessage): answers
    // whether this component takes messages of that name; the base takes none. `argument`
    // is empty when the sender gives none.
    virtual bool ReceiveMessage(std::string_view name, const std::any& argument) {
        (void)name;
        (void)argument;
        return false;
    }

private:
    friend class Lifecycle;
    friend class SceneObject;

    // The per-frame hooks, overridden where a behaviour has per-frame work. The base's own
    // does nothing but note that it was reached, so that the frame's walks pass over this
    // component for that hook from then on; it is private so that only a component that
    // does not override the hook can reach it.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnEndOfFrame();

    RoutineHandle StartRoutineImpl(Routine routine, RoutineHandle* handleOut);

    SceneObject* _object = nullptr;
    bool _enabled = true;
    bool _started = false;
    bool _destroying = false;
    // Lifecycle::HookBit of each per-frame hook found to be the base's.
    std::uint8_t _baseHooks = 0;
};

}  // namespace platform
