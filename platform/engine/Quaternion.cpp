/*
 * Builds, combines and reads back rotations. Euler multiplies three AngleAxis turns and
 * EulerAngles recovers the angles from matrix entries of that same product, so both must keep one
 * axis order. Angles are degrees at the interface and radians only inside the trigonometry. The
 * rotation formulas rely on unit length, which Normalized restores.
 */
#include "platform/engine/Quaternion.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float RadToDeg = 180.0f / std::numbers::pi_v<float>;

}  // namespace

float NormalizeAngle(float degrees) {
    // fmod keeps the sign of its argument: -450 gives -90, which the next step turns into 270.
    float result = std::fmod(degrees, 360.0f);
    if (result < 0.0f) {
        result += 360.0f;
    }
    // A tiny negative angle plus 360 rounds to 360 in single precision.
    return result >= 360.0f ? 0.0f : result;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const float length = axis.Magnitude();
    if (length == 0.0f) {
        return Identity();
    }
    const float half = degrees * DegToRad * 0.5f;
    // Dividing by the length normalises the axis. For 90 degrees about (0, 2, 0), s is 0.7071 / 2
    // = 0.3536, so y comes out as 0.7071.
    const float s = std::sin(half) / length;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    const Quaternion qx = AngleAxis(degrees.x, {1.0f, 0.0f, 0.0f});
    const Quaternion qy = AngleAxis(degrees.y, {0.0f, 1.0f, 0.0f});
    const Quaternion qz = AngleAxis(degrees.z, {0.0f, 0.0f, 1.0f});
    return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const {
    // Rows of the rotation matrix R = Ry * Rx * Rz that the angles need.
    const float r00 = 1.0f - 2.0f * (y * y + z * z);
    const float r02 = 2.0f * (x * z + w * y);
    const float r10 = 2.0f * (x * y + w * z);
    const float r11 = 1.0f - 2.0f * (x * x + z * z);
    const float r12 = 2.0f * (y * z - w * x);
    const float r20 = 2.0f * (x * z - w * y);
    const float r22 = 1.0f - 2.0f * (x * x + y * y);

    // Rounding can push the sine of the x angle just past 1, where asin would give NaN.
    const float sinX = std::clamp(-r12, -1.0f, 1.0f);
    const float angleX = std::asin(sinX);
    float angleY = 0.0f;
    float angleZ = 0.0f;
    if (std::fabs(sinX) < 0.99999f) {
        angleY = std::atan2(r02, r22);
        angleZ = std::atan2(r10, r11);
    } else {
        // Gimbal lock: y and z turn about the same axis; put it all into y.
        angleY = std::atan2(-r20, r00);
    }
    return {NormalizeAngle(angleX * RadToDeg), NormalizeAngle(angleY * RadToDeg),
            NormalizeAngle(angleZ * RadToDeg)};
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (length == 0.0f) {
        return Identity();
    }
    return {x / length, y / length, z / length, w / length};
}

Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    // Order matters: a * b turns by b first, then by a.
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(const Quaternion& q, Vector3 v) {
    // v' = v + w t + q.xyz x t with t = 2 (q.xyz x v).
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

bool operator==(const Quaternion& a, const Quaternion& b) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so
    // rotations up to about 0.16 degrees apart count as equal.
    return std::fabs(Quaternion::Dot(a, b)) > 0.999999f;
}

}  // namespace platform
