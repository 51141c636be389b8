#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Vector3.hpp"

namespace platform {

// One living particle. Position and velocity are in the system's simulation space: world
// units in world space; in local space, offsets from the system's position along its
// rotated axes, not scaled by its transform (units per second for the velocity).
struct Particle {
    Vector3 position;
    Vector3 velocity;
    // Seconds: the whole life it was given and what is left of it (above 0 while alive).
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    // Width and height of its quad, world units.
    float startSize = 1.0f;
    // Degrees about z, counter-clockwise.
    float rotation = 0.0f;
    Color startColor = Color::White();

    // 0 at birth, 1 at death.
    float AgeFraction() const {
        return startLifetime > 0.0f ? 1.0f - remainingLifetime / startLifetime : 1.0f;
    }
};

}  // namespace platform
