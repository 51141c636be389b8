#include "framework/data/NearestSingle.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>

namespace Ostra::Json {
namespace {

// What from_chars gives for mantissa * 10^power, false for a result it reports out of range.
bool Reference(std::uint64_t mantissa, int power, float& value) {
    const std::string text = std::to_string(mantissa) + "e" + std::to_string(power);
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{};
}

// Every answer NearestSingle gives is from_chars' to the bit; it declines only for results
// that are not normal finite Singles, or (rarely) undecided ones.
void ExpectAgrees(std::uint64_t mantissa, int power, int& declined) {
    float fast = 0.0f;
    float reference = 0.0f;
    const bool inRange = Reference(mantissa, power, reference);
    if (!NearestSingle(mantissa, power, fast)) {
        ++declined;
        return;
    }
    ASSERT_TRUE(inRange) << mantissa << "e" << power;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(fast), std::bit_cast<std::uint32_t>(reference))
        << mantissa << "e" << power;
}

TEST(NearestSingleTest, AgreesWithFromCharsOnChosenCases) {
    const struct {
        std::uint64_t mantissa;
        int power;
    } cases[] = {
        {1, 0}, {1, 1}, {5, -1}, {16777216, 0}, {16777217, 0}, {16777218, 0}, {16777219, 0},  // ties to even
        {33554433, 0}, {33554435, 0}, {340282346638528859u, 20}, {340282356779733661u, 20},  // near the top
        {1175494350822287507u, -56}, {1175494210692441075u, -56},                          // near the bottom
        {9999999999999999999u, -65}, {9999999999999999999u, 38}, {1, -45}, {1, 39},
        {65613616999999977u, -15}, {30000001788139343u, -16}, {30000001788139344u, -16},
        {1000000059604644775u, -18}, {1000000059604644776u, -18}, {7038531, -32}, {8589973, 3},
    };
    int declined = 0;
    for (const auto& c : cases) {
        ExpectAgrees(c.mantissa, c.power, declined);
    }
}

// Decimals on and around the halfway points between neighbouring Singles, where rounding
// is decided, and random mantissas of every length at every power in range.
TEST(NearestSingleTest, AgreesWithFromCharsAcrossTheRange) {
    std::mt19937_64 random(61);
    int declined = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t digits = 1 + random() % 19;
        std::uint64_t limit = 1;
        for (std::uint64_t d = 0; d < digits; ++d) {
            limit *= 10;
        }
        const std::uint64_t mantissa = 1 + random() % (limit - 1);
        const int power = static_cast<int>(random() % 110) - 70;
        ExpectAgrees(mantissa, power, declined);
    }
    declined = 0;
    for (int i = 0; i < 20000; ++i) {
        const auto bits = static_cast<std::uint32_t>(0x00800000u + random() % (0x7F000000u - 0x00800000u));
        const double low = std::bit_cast<float>(bits);
        const double high = std::bit_cast<float>(bits + 1);
        // The halfway point to 17 significant digits, and its neighbours in the last digit.
        char text[64];
        const auto [end, error] = std::to_chars(text, text + sizeof text, (low + high) / 2,
                                                std::chars_format::scientific, 16);
        ASSERT_EQ(error, std::errc{});
        const std::string scientific(text, end);
        const std::size_t e = scientific.find('e');
        std::string digitsText = scientific.substr(0, e);
        digitsText.erase(1, 1);
        const auto mantissa = std::stoull(digitsText);
        const int power = std::stoi(scientific.substr(e + 1)) - 16;
        for (const std::uint64_t near : {mantissa - 1, mantissa, mantissa + 1}) {
            ExpectAgrees(near, power, declined);
        }
    }
    // Every one of these is a normal Single: undecided cases must stay rare.
    EXPECT_LT(declined, 60);
}

}  // namespace
}  // namespace Ostra::Json
