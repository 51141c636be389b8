#pragma once

// SplitMix64, the usual way to spread a small seed over a generator's whole state: each call
// advances `state` and returns the next well-mixed word, so neighbouring seeds give unrelated
// sequences and no seed yields an all-zero state.

#include <cstdint>

namespace platform {

constexpr std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace platform
