/*
 * Expands a 32-bit seed into four words of generator state and turns its output into floats.
 */
#include "platform/particles/ParticleRandom.hpp"

#include "platform/io/splitmix64.hpp"

namespace platform {

void ParticleRandom::SetSeed(std::uint32_t seed) {
    std::uint64_t state = seed;
    const std::uint64_t a = SplitMix64(state);
    const std::uint64_t b = SplitMix64(state);
    _x = static_cast<std::uint32_t>(a);
    _y = static_cast<std::uint32_t>(a >> 32);
    _z = static_cast<std::uint32_t>(b);
    _w = static_cast<std::uint32_t>(b >> 32);
    // A state of all zeros would stay zero for ever, as a step only shifts and xors.
    if ((_x | _y | _z | _w) == 0) {
        _w = 1;
    }
}

std::uint32_t ParticleRandom::NextUInt() {
    const std::uint32_t t = _x ^ (_x << 11);
    _x = _y;
    _y = _z;
    _z = _w;
    _w = _w ^ (_w >> 19) ^ t ^ (t >> 8);
    return _w;
}

float ParticleRandom::Value() {
    // Keeps the top 24 bits: the largest result is 16777215 / 16777216, just below 1.
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f);
}

float ParticleRandom::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace platform
