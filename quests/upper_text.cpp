/*
 * Decodes UTF-8, raises each code point by a fixed offset and encodes it again, without using a
 * locale.
 */
#include "quests/upper_text.hpp"

#include "platform/io/utf8.hpp"

namespace Alpha {
namespace {

char32_t Upper(char32_t c) {
    // U+00F7, the division sign, sits among the accented letters and is kept.
    if ((c >= U'a' && c <= U'z') || (c >= U'\u00E0' && c <= U'\u00FE' && c != U'\u00F7') ||
        (c >= U'\u0430' && c <= U'\u044F')) {
        return c - 0x20;
    }
    // For example U+0451 becomes U+0401.
    if (c >= U'\u0450' && c <= U'\u045F') {
        return c - 0x50;
    }
    return c;
}

}  // namespace

std::string UpperText(std::string_view text) {
    std::string upper;
    upper.reserve(text.size());
    for (const char32_t c : platform::DecodeUtf8(text)) {
        platform::AppendUtf8(upper, Upper(c));
    }
    return upper;
}

}  // namespace Alpha
