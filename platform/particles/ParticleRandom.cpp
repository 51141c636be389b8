#include "platform/particles/ParticleRandom.hpp"

namespace platform {

namespace {

// SplitMix64 spreads a small seed over the whole state, so that neighbouring seeds give
// unrelated sequences and no seed gives the all-zero state xorshift cannot leave.
std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void ParticleRandom::SetSeed(std::uint32_t seed) {
    std::uint64_t state = seed;
    const std::uint64_t a = SplitMix(state);
    const std::uint64_t b = SplitMix(state);
    _x = static_cast<std::uint32_t>(a);
    _y = static_cast<std::uint32_t>(a >> 32);
    _z = static_cast<std::uint32_t>(b);
    _w = static_cast<std::uint32_t>(b >> 32);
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
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f);
}

float ParticleRandom::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace platform
