#pragma once

#include <string>
#include <string_view>

namespace Ostra {

// Text operations with the framework's lenient number parsing.
struct StringExt {
    // The last occurrence of `find` replaced by `replace`; the source when there is none
    // (or `find` is empty).
    static std::string ReplaceLastOccurrence(std::string_view source, std::string_view find, std::string_view replace);

    // Every ',' read as '.', then any number style: surrounding white space, a leading or
    // trailing sign, parentheses for a negative value, an exponent, the currency sign
    // U+00A4 before or after the number. defaultValue when the text is not a number.
    static float ParseFloat(std::string_view str, float defaultValue = 0.0f);

    // A decimal 32-bit integer with an optional leading sign inside white space, else
    // defaultValue (also on overflow).
    static int ParseInt(std::string_view str, int defaultValue = 0);
};

}  // namespace Ostra
