#include "screens/shell/lower_case.hpp"

#include "platform/io/utf8.hpp"

namespace Alpha {
namespace {

char32_t Lower(char32_t c) {
    // ASCII, Latin-1, Greek and the basic Cyrillic capitals lie 0x20 below their small letters.
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
        (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F)) {
        return c + 0x20;
    }
    // Cyrillic capitals with marks (Ѐ..Џ) lie 0x50 below theirs.
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    // Latin Extended-A pairs upper/lower on even/odd code points.
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x138 && c != 0x149 && c != 0x17F) {
        const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        return (c % 2 == (oddPairs ? 1u : 0u)) ? c + 1 : c;
    }
    return c;
}

}  // namespace

std::string ToLowerText(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) {
        const platform::Utf8Step step = platform::DecodeUtf8Step(text);
        if (!step.WellFormed) {
            result += text.front();
            text.remove_prefix(1);
            continue;
        }
        platform::AppendUtf8(result, Lower(step.CodePoint));
        text.remove_prefix(step.Length);
    }
    return result;
}

}  // namespace Alpha
