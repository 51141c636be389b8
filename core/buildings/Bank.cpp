/*
 * Scales a region's income by the bank's level and reports the bonus as a percentage.
 */
#include "core/buildings/Bank.hpp"

#include "core/GameConst.hpp"
#include "core/saturate.hpp"
#include "platform/io/InvariantNumber.hpp"

#include <cstdint>

namespace Alpha {

namespace {
// The rate of BANK_PERSENT in whole percent; change both together, or the screen shows a bonus
// that Income does not pay.
constexpr int kPercentPerLevel = 5;
}

Bank::Bank() : Building(BANK) {}

int Bank::Income(int value) const {
    // Skips the float arithmetic, which would round large values above 2^24.
    if (Level() == 0) {
        return value;
    }
    const float factor = static_cast<float>(Level()) * GameConst::BANK_PERSENT + 1.0f;
    return RoundHalfEvenToInt32(static_cast<float>(value) * factor);
}

int Bank::GetInfo(int& count, std::string& info) const {
    const std::int64_t percent = std::int64_t{Level()} * kPercentPerLevel;
    count = SaturateToInt32(percent);
    info = ShowChange(
        platform::InvariantNumber::FormatSingle(static_cast<float>(percent)) + "%",
        platform::InvariantNumber::FormatSingle(static_cast<float>(percent + kPercentPerLevel)) + "%");
    return INFO_AMOUNT;
}

}  // namespace Alpha
