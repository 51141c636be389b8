/*
 * Replaces the last match of a substring and reads numbers from loosely formatted text. The float
 * path peels decorations off a view, outermost first, and gives what is left to InvariantNumber,
 * while the integer path passes its text on as it is. Text that cannot be read yields the caller's
 * default instead of an error.
 */
#include "framework/core/StringExt.hpp"

#include "platform/io/InvariantNumber.hpp"

#include <algorithm>
#include <cstdint>

namespace Ostra {

namespace {

// The invariant culture's currency sign, U+00A4 in UTF-8.
constexpr std::string_view kCurrencySign = "\xC2\xA4";

std::string_view Trim(std::string_view text) {
    while (!text.empty() && platform::InvariantNumber::IsWhite(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && platform::InvariantNumber::IsWhite(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Takes `affix` off the front (or the back) of the text, with the white space beside it.
void Strip(std::string_view& text, std::string_view affix, bool atFront) {
    if (atFront ? text.starts_with(affix) : text.ends_with(affix)) {
        text = Trim(atFront ? text.substr(affix.size()) : text.substr(0, text.size() - affix.size()));
    }
}

}  // namespace

std::string StringExt::ReplaceLastOccurrence(std::string_view source, std::string_view find, std::string_view replace) {
    // An empty `find` is ruled out first, because rfind would match it at the end of the source
    // and `replace` would be appended.
    const std::size_t at = find.empty() ? std::string_view::npos : source.rfind(find);
    if (at == std::string_view::npos) {
        return std::string(source);
    }
    std::string result(source.substr(0, at));
    result += replace;
    result += source.substr(at + find.size());
    return result;
}

float StringExt::ParseFloat(std::string_view str, float defaultValue) {
    // This copy has to outlive `rest`, which is only a view into it.
    std::string text(str);
    std::replace(text.begin(), text.end(), ',', '.');
    std::string_view rest = Trim(text);

    // The decorations around the number, each at most once, as the runtime accepts them.
    Strip(rest, kCurrencySign, true);
    Strip(rest, kCurrencySign, false);
    bool negative = false;
    if (rest.starts_with('(') && rest.ends_with(')') && rest.size() > 2) {
        rest = Trim(rest.substr(1, rest.size() - 2));
        negative = true;
    } else if (rest.size() > 1 && (rest.back() == '-' || rest.back() == '+')) {
        // "5-" becomes "5" with `negative` set; a second sign in front, as in "-5-", gives the
        // default.
        negative = rest.back() == '-';
        rest = Trim(rest.substr(0, rest.size() - 1));
        if (rest.starts_with('-') || rest.starts_with('+')) {
            return defaultValue;
        }
    }
    // Catches a currency sign that the parentheses had enclosed.
    Strip(rest, kCurrencySign, true);
    // "(-5)" would be negated twice, so it counts as unreadable.
    if (negative && (rest.starts_with('-') || rest.starts_with('+'))) {
        return defaultValue;
    }
    const auto parsed = platform::InvariantNumber::ParseFloat<float>(rest);
    if (!parsed) {
        return defaultValue;
    }
    return negative ? -parsed.value : parsed.value;
}

int StringExt::ParseInt(std::string_view str, int defaultValue) {
    const auto parsed = platform::InvariantNumber::ParseInteger<std::int32_t>(str);
    return parsed ? parsed.value : defaultValue;
}

}  // namespace Ostra
