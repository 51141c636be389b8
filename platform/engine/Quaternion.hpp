#pragma once

#include "platform/engine/Vector3.hpp"

namespace platform {

// A unit quaternion for rotations. Euler angles are in degrees and apply about z first,
// then x, then y (each about the fixed world axes), the order transforms use for their
// local rotation; angles read back are normalised to [0, 360).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static Quaternion Euler(Vector3 degrees);
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    Vector3 EulerAngles() const;
    // The conjugate, which is the inverse of a unit quaternion.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const;

    friend Quaternion operator*(const Quaternion& a, const Quaternion& b);
    friend Vector3 operator*(const Quaternion& q, Vector3 v);
    // Same rotation within the engine's tolerance (q and -q are the same rotation).
    friend bool operator==(const Quaternion& a, const Quaternion& b);
};

// An angle in degrees brought into [0, 360).
float NormalizeAngle(float degrees);

}  // namespace platform
