#pragma once

#include <cstdint>

namespace platform {

// The random source of one particle system: a xorshift128 generator whose whole sequence
// follows from a 32-bit seed, so a system with a fixed seed looks the same on every run
// and machine. Presentation draws from it, never from the game's shared generator.
class ParticleRandom {
public:
    explicit ParticleRandom(std::uint32_t seed = 0) { SetSeed(seed); }

    // Restarts the sequence of `seed`.
    void SetSeed(std::uint32_t seed);

    std::uint32_t NextUInt();
    // In [0, 1), in steps of 2^-24 so every value is exact in a float.
    float Value();
    // In [min, max) (or [max, min) when they are swapped); min itself when they are equal.
    float Range(float min, float max);

private:
    std::uint32_t _x = 0;
    std::uint32_t _y = 0;
    std::uint32_t _z = 0;
    std::uint32_t _w = 0;
};

}  // namespace platform
