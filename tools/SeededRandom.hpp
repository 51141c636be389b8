#pragma once

#include <cstdint>
#include <string_view>

namespace tools {

// The synthesiser's random numbers, seeded from a text (a sound's path), so the same recipe
// always gives the same bytes on every machine: xorshift32 over an FNV-1a seed.
class SeededRandom {
public:
    explicit SeededRandom(std::string_view seedText) {
        std::uint32_t hash = 2166136261U;
        for (const char c : seedText) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
        }
        _state = hash == 0 ? 1 : hash;  // xorshift never leaves 0
    }

    // Uniform in [-1, 1).
    double Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return _state / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t _state;
};

}  // namespace tools
