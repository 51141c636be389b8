#pragma once

#include "platform/particles/ParticleRandom.hpp"
#include "platform/particles/particle_math.hpp"

namespace platform {

// A start value of new particles: a constant, or random between two bounds (float or
// Color). Every pick draws from the random source even for a constant, so changing a
// value never shifts the draws of the settings picked after it.
template <class T>
struct ParticleRange {
    T min{};
    T max{};

    constexpr ParticleRange() = default;
    constexpr ParticleRange(T value) : min(value), max(value) {}
    constexpr ParticleRange(T low, T high) : min(low), max(high) {}

    T Pick(ParticleRandom& random) const { return PickBetween(random, min, max); }
};

}  // namespace platform
