#pragma once

#include <array>
#include <cstdint>

namespace platform {

// A seedable pseudo-random generator whose draws depend on the seed alone, on every machine
// and standard library: xoshiro256** seeded through SplitMix64, with integer ranges drawn by
// rejection so that every value is equally likely. The game's rules share one of these
// (Help::Random, under the name Alpha::RandomGenerator), the engine's global random source
// draws from another (platform::Random); tests replace them with seeded ones or with a
// subclass that scripts the draws.
//
// Not thread-safe: code on a worker thread draws from a generator of its own.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed);
    virtual ~RandomGenerator() = default;

    // Uniform in 0..n-1; 0 when n is 0. A negative n raises ArgumentOutOfRangeError.
    int Next(int n);
    // Uniform in a..b-1; a when a equals b. a above b raises ArgumentOutOfRangeError.
    int Next(int a, int b);
    // Uniform in [0, 1), 53 random bits.
    double NextDouble();

protected:
    // The draws behind Next and NextDouble; Next has checked its arguments and a < b.
    virtual int DrawInt(int a, int b);
    virtual double DrawDouble();

    std::uint64_t NextBits();

private:
    std::array<std::uint64_t, 4> _state{};
};

}  // namespace platform
