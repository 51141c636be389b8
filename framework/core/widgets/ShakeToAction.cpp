/*
 * Raises an event when the acceleration jumps away from its smoothed value. Instance creates the
 * component on demand, Start prepares the filter, and Update compares each reading with it and
 * then holds off repeats for PauseTime.
 */
#include "framework/core/widgets/ShakeToAction.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/gestures/Accelerometer.hpp"

namespace Ostra {

namespace {

platform::WeakHandle<ShakeToAction>& Slot() {
    static platform::WeakHandle<ShakeToAction> instance;
    return instance;
}

}  // namespace

ShakeToAction& ShakeToAction::Instance() {
    // The handle is weak, so a destroyed component is replaced on the next call.
    if (!Slot()) {
        platform::SceneObject& object = platform::SceneObject::Create("ShakeToAction");
        // Persistent, like the framework's application object, whose scene it joins.
        object.MarkPersistent();
        Slot() = &object.AddComponent<ShakeToAction>();
    }
    return *Slot();
}

void ShakeToAction::ResetInstance() {
    // Only forgets the component; its object is not destroyed here.
    Slot().Reset();
}

void ShakeToAction::Start() {
    _lowPassFilterFactor = _accelerometerUpdateInterval / _lowPassKernelWidthInSeconds;
    // Squared once, 2 becoming 4, to compare with SqrMagnitude without a square root.
    _shakeDetectionThreshold *= _shakeDetectionThreshold;
    _lowPassValue = platform::Accelerometer::Acceleration();
}

void ShakeToAction::Update() {
    if (Shaked.Empty()) {
        return;
    }
    const platform::Vector3 acceleration = platform::Accelerometer::Acceleration();
    // The filter moves a sixtieth of the way each update. A sudden change of 3 g leaves 2.95,
    // whose square of about 8.7 passes 4.
    _lowPassValue = _lowPassValue + (acceleration - _lowPassValue) * _lowPassFilterFactor;
    const platform::Vector3 delta = acceleration - _lowPassValue;
    if (delta.SqrMagnitude() >= _shakeDetectionThreshold && !_shaked) {
        _shaked = true;
        _shakingTime = 0.0f;
        Shaked.Raise();
    } else {
        // Time also counts during further jolts, so steady shaking raises the event again after
        // each pause.
        _shakingTime += platform::Engine::Get().Time().DeltaTime();
        if (_shakingTime >= PauseTime) {
            _shaked = false;
        }
    }
}

}  // namespace Ostra
