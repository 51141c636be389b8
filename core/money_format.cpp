#include "core/money_format.hpp"

namespace Alpha::Help {

namespace {

constexpr std::int64_t kMillionsFrom = 10'000'000;

std::string GroupDigits(std::int64_t value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string text = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += '.';
        }
        text += digits[i];
    }
    return text;
}

}  // namespace

std::string FormatMoney(std::int32_t money) {
    if (money < kMillionsFrom) {
        return GroupDigits(money);
    }
    return GroupDigits(money / 1'000'000) + "KK";
}

}  // namespace Alpha::Help
