/*
 * Turns random draws into a start point inside the scaled box and a heading rotated about z,
 * leaving the heading's z untouched.
 */
#include "platform/particles/ParticleShape.hpp"

#include "platform/particles/ParticleRandom.hpp"

#include <cmath>
#include <numbers>

namespace platform {

void ParticleShape::SetDirection(Vector3 direction) {
    const float length = direction.Magnitude();
    _direction = length > 0.0f && std::isfinite(length) ? direction / length : Vector3::Zero();
}

ParticleShape::Sample ParticleShape::Pick(ParticleRandom& random, Vector3 scale) const {
    // The braces fix the order of the draws as x, y, z; plain function arguments would not.
    const Vector3 unit{random.Value() - 0.5f, random.Value() - 0.5f, random.Value() - 0.5f};
    const Vector3 position = Vector3::Scale(Vector3::Scale(unit, _boxSize), scale);
    // A spread of 90 gives angles from -45 up to just under 45 degrees.
    const float radians = (random.Value() - 0.5f) * _spreadAngle * (std::numbers::pi_v<float> / 180.0f);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const Vector3 direction{_direction.x * c - _direction.y * s, _direction.x * s + _direction.y * c,
                            _direction.z};
    return {position, direction};
}

}  // namespace platform
