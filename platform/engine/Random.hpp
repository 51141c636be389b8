#pragma once

#include <cstdint>

namespace platform {

class RandomGenerator;

// The engine's global random source for presentation (random destinations of animations,
// sound variants), apart from the rules' shared generator and the particles' own. It
// draws from a RandomGenerator seeded from the clock on first use, so runs differ unless a
// test or the script command `seed` calls InitState. Main thread only.
class Random {
public:
    // Uniform in [min, max], both ends included (2^24 + 1 evenly spaced steps).
    static float Range(float min, float max);
    // Uniform in [min, max); min when they are equal; min above max raises
    // ArgumentOutOfRangeError.
    static int Range(int min, int max);
    // Restarts the draws from a seed: the same seed gives the same draws.
    static void InitState(std::uint64_t seed);

private:
    static RandomGenerator& Generator();
};

}  // namespace platform
