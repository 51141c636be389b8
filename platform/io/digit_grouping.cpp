#include "platform/io/digit_grouping.hpp"

namespace platform {

std::string GroupDigits(std::int64_t value, std::string_view separator, int groupSize) {
    // Through the unsigned magnitude, so that the most negative value has one too.
    const std::uint64_t magnitude =
        value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    const std::size_t group = groupSize > 0 ? static_cast<std::size_t>(groupSize) : digits.size();
    std::string text = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % group == 0) {
            text += separator;
        }
        text += digits[i];
    }
    return text;
}

}  // namespace platform
