#pragma once

namespace platform {

// Four floats: mesh tangents (x, y, z and the handedness w).
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    friend bool operator==(const Vector4&, const Vector4&) = default;
};

}  // namespace platform
