#pragma once

#include "platform/engine/Vector3.hpp"

namespace platform {

// The device's acceleration in units of g, as the phone reports it. The desktop has no
// sensor, so it reads zero until a test (or a script) sets it. Main thread only.
class Accelerometer {
public:
    static Vector3 Acceleration() { return s_acceleration; }
    static void SetAcceleration(Vector3 acceleration) { s_acceleration = acceleration; }

private:
    static inline Vector3 s_acceleration{};
};

}  // namespace platform
