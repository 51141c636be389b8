/*
 * Decodes, encodes, checks and repairs UTF-8. The step decoder reads one sequence and reports how
 * many bytes it took, and the loops advance by that length, so they agree on where an ill-formed
 * part ends. Validation skips ASCII runs and checks common forms in place, falling back to the
 * step decoder for the rest. Repair validates first and builds new text only when something is
 * ill-formed.
 */
#include "platform/io/utf8.hpp"

#include <cstring>

namespace platform {

namespace {

template <typename Byte>
Utf8Step Step(const Byte* bytes, std::size_t size) {
    const auto first = static_cast<std::uint8_t>(bytes[0]);
    const Utf8Lead lead = ClassifyUtf8Lead(first);
    Utf8Step step;
    if (lead.Length == 0) {
        // The defaults already describe an ill-formed step of one byte, which yields U+FFFD.
        return step;
    }
    char32_t value = lead.Bits;
    for (std::size_t i = 1; i < lead.Length; ++i) {
        if (i >= size) {
            // The bytes so far were acceptable, so they form one subpart, and CutShort tells this
            // case from a wrong byte.
            step.Length = i;
            step.CutShort = true;
            return step;
        }
        const auto next = static_cast<std::uint8_t>(bytes[i]);
        if (!lead.Accepts(i, next)) {
            // The refused byte is not counted, since it may begin a sequence itself: in E2 28 the
            // step takes only E2, and 28 is read next as a parenthesis.
            step.Length = i;
            return step;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        value = (value << 6) | (next & 0x3Fu);
    }
    step.CodePoint = value;
    step.Length = lead.Length;
    step.WellFormed = true;
    return step;
}

// Bytes before the first one of 0x80 or above: ASCII is well-formed by itself. Eight bytes
// at a time, since most text is ASCII throughout.
std::size_t AsciiPrefix(std::string_view text) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word;
        // Copying avoids an unaligned read. The mask is the same for each byte, so byte order does
        // not matter.
        std::memcpy(&word, text.data() + at, 8);
        if ((word & kHighBits) != 0) {
            break;
        }
    }
    // Finishes the last bytes of the text, or finds the exact place inside the word that stopped
    // the loop above.
    while (at < text.size() && static_cast<std::uint8_t>(text[at]) < 0x80) {
        ++at;
    }
    return at;
}

}  // namespace

Utf8Step DecodeUtf8Step(std::span<const std::uint8_t> bytes) {
    return Step(bytes.data(), bytes.size());
}

Utf8Step DecodeUtf8Step(std::string_view text) {
    return Step(text.data(), text.size());
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string result;
    // A step takes at least one byte and gives one code point, so the byte count is an upper
    // bound.
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Step step = DecodeUtf8Step(text.substr(at));
        result.push_back(step.CodePoint);
        at += step.Length;
    }
    return result;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) {
        codePoint = ReplacementCharacter;
    }
    // Picking the shortest form that holds the value keeps overlong sequences out of the output.
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

bool IsValidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t at = AsciiPrefix(text); at < size;) {
        const std::uint8_t first = bytes[at];
        if (first < 0x80) {
            at += AsciiPrefix(text.substr(at));
            continue;
        }
        // The common two- and three-byte forms are checked in place: leads whose every
        // continuation byte may be 0x80..0xBF (not E0 or ED, which narrow the second byte).
        if (first >= 0xC2 && first <= 0xDF && at + 1 < size && (bytes[at + 1] & 0xC0) == 0x80) {
            at += 2;
            continue;
        }
        if (first >= 0xE1 && first <= 0xEF && first != 0xED && at + 2 < size && (bytes[at + 1] & 0xC0) == 0x80 &&
            (bytes[at + 2] & 0xC0) == 0x80) {
            at += 3;
            continue;
        }
        // Left for the full decoder are E0, ED and four-byte leads, and whatever failed the quick
        // checks, including sequences cut off by the end.
        const Utf8Step step = DecodeUtf8Step(text.substr(at));
        if (!step.WellFormed) {
            return false;
        }
        at += step.Length;
    }
    return true;
}

bool RepairUtf8(std::string_view text, std::string& repaired) {
    if (IsValidUtf8(text)) {
        return false;
    }
    std::size_t at = AsciiPrefix(text);
    // Replaces what the string held before. `text` must not view into `repaired`, because it is
    // still read while that string is rewritten.
    repaired.assign(text.substr(0, at));
    while (at < text.size()) {
        const Utf8Step step = DecodeUtf8Step(text.substr(at));
        if (step.WellFormed) {
            repaired.append(text, at, step.Length);
        } else {
            AppendUtf8(repaired, ReplacementCharacter);
        }
        at += step.Length;
    }
    return true;
}

std::string RepairedUtf8(std::string_view text) {
    std::string repaired;
    // A false answer leaves the string empty, so well-formed text is copied here.
    if (!RepairUtf8(text, repaired)) {
        repaired.assign(text);
    }
    return repaired;
}

}  // namespace platform
