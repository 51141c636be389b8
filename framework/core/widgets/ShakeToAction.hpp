#pragma once

#include "framework/core/Event.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Vector3.hpp"

namespace Ostra {

// Detects a shake of the device: the acceleration is low-pass filtered over about a second,
// and a jolt of at least 2 g away from the filtered value raises Shaked once; the next shake
// can be detected PauseTime seconds later. Works only while Shaked has a listener.
class ShakeToAction : public platform::Component {
public:
    // Made on first use, on an object of its own kept across scene loads.
    static ShakeToAction& Instance();
    static void ResetInstance();

    // Seconds.
    float PauseTime = 2.0f;
    Event<> Shaked;

protected:
    void Start() override;
    void Update() override;

private:
    float _shakingTime = 0.0f;
    bool _shaked = false;
    float _accelerometerUpdateInterval = 1.0f / 60.0f;
    float _lowPassKernelWidthInSeconds = 1.0f;
    float _shakeDetectionThreshold = 2.0f;
    float _lowPassFilterFactor = 0.0f;
    platform::Vector3 _lowPassValue;
};

}  // namespace Ostra
