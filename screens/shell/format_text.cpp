/*
 * Replaces numbered placeholders in one pass from left to right, so braces inside an inserted
 * argument are not expanded again. With the one argument "X", "a{0}b{5}" becomes "aXb{5}".
 */
#include "screens/shell/format_text.hpp"

namespace Alpha {

std::string FormatText(std::string_view format, const std::vector<std::string>& arguments) {
    std::string result;
    std::size_t at = 0;
    while (at < format.size()) {
        const std::size_t open = format.find('{', at);
        const std::size_t close = open == std::string_view::npos ? open : format.find('}', open);
        if (close == std::string_view::npos) {
            break;
        }
        result.append(format.substr(at, open - at));
        const std::string_view index = format.substr(open + 1, close - open - 1);
        std::size_t number = 0;
        // At most three digits are accepted, which keeps the number under 1000.
        bool digits = !index.empty() && index.size() < 4;
        for (char c : index) {
            digits = digits && c >= '0' && c <= '9';
            // A non-digit spoils the number, but digits is then false and it goes unused.
            number = number * 10 + static_cast<std::size_t>(c - '0');
        }
        if (digits && number < arguments.size()) {
            result.append(arguments[number]);
        } else {
            result.append(format.substr(open, close - open + 1));
        }
        at = close + 1;
    }
    // Copies the tail, including an opening brace that is never closed.
    result.append(format.substr(std::min(at, format.size())));
    return result;
}

}  // namespace Alpha
