/*
 * Spreads one seed over four words of state and turns each step of that state into an integer or a
 * double. The public methods check arguments and settle empty ranges, then call the virtual draws,
 * which take their bits from NextBits. A rejected draw also advances the state.
 */
#include "platform/io/RandomGenerator.hpp"

#include "platform/io/errors.hpp"
#include "platform/io/splitmix64.hpp"

namespace platform {

namespace {

// k must lie in 1..63; with 0 the right shift would be by 64, which is undefined.
constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

RandomGenerator::RandomGenerator(std::uint64_t seed) {
    // SplitMix64 never yields four zero words in a row, so the state is never all zero.
    for (auto& word : _state) {
        word = SplitMix64(seed);
    }
}

int RandomGenerator::Next(int n) {
    if (n < 0) {
        throw ArgumentOutOfRangeError("maxValue", "'maxValue' must be greater than zero.");
    }
    // An empty range must not reach DrawInt, which divides by the range.
    return n == 0 ? 0 : DrawInt(0, n);
}

int RandomGenerator::Next(int a, int b) {
    if (a > b) {
        throw ArgumentOutOfRangeError("minValue", "'minValue' cannot be greater than maxValue.");
    }
    return a == b ? a : DrawInt(a, b);
}

double RandomGenerator::NextDouble() {
    return DrawDouble();
}

int RandomGenerator::DrawInt(int a, int b) {
    // Widened first, because b - a can exceed an int.
    const auto range = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Values below 2^64 mod range would be drawn once too often; they are drawn again.
    const std::uint64_t threshold = (0 - range) % range;
    // For a range of 10 the threshold is 6: 0..5 are redrawn, leaving a multiple of 10 values.
    std::uint64_t bits = NextBits();
    while (bits < threshold) {
        bits = NextBits();
    }
    return static_cast<int>(a + static_cast<std::int64_t>(bits % range));
}

double RandomGenerator::DrawDouble() {
    return static_cast<double>(NextBits() >> 11) * 0x1.0p-53;
}

std::uint64_t RandomGenerator::NextBits() {
    const std::uint64_t result = RotateLeft(_state[1] * 5, 7) * 9;
    // Taken before _state[1] is overwritten below.
    const std::uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = RotateLeft(_state[3], 45);
    return result;
}

}  // namespace platform
