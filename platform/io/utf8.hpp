#pragma once

// The one UTF-8 codec of the program: classifying lead bytes, decoding, encoding and
// repairing text. Well-formed means as the Unicode standard defines it: no overlong forms,
// no surrogates, nothing above U+10FFFF. Every reader replaces an ill-formed sequence the
// same way: one U+FFFD for each maximal subpart (the longest start of a sequence that could
// still have been well-formed, or one byte), so the same bytes read as the same text
// whether they come from a save, a JSON text, a text table or a label.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

struct Utf8Lead {
    // What a lead byte announces.
// Bytes in the sequence, the lead included: 1 to 4, or 0 for a byte that begins none
    // (a continuation byte, C0, C1, F5 to FF).
    std::size_t Length = 0;
    // The code point bits the lead byte carries.
    std::uint32_t Bits = 0;
    // Bounds of the first continuation byte. They are narrower than 80..BF after E0 and F0
    // (no overlong forms), ED (no surrogates) and F4 (nothing above U+10FFFF).
    std::uint8_t FirstLow = 0x80;
    std::uint8_t FirstHigh = 0xBF;

    // Whether `byte` may stand at `index` (1 to Length - 1) of the sequence.
    constexpr bool Accepts(std::size_t index, std::uint8_t byte) const {
        return index == 1 ? byte >= FirstLow && byte <= FirstHigh : byte >= 0x80 && byte <= 0xBF;
    }
};

constexpr Utf8Lead ClassifyUtf8Lead(std::uint8_t lead) {
    if (lead < 0x80) {
        return {1, lead};
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return {2, lead & 0x1Fu};
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return {3, lead & 0x0Fu, static_cast<std::uint8_t>(lead == 0xE0 ? 0xA0 : 0x80),
                static_cast<std::uint8_t>(lead == 0xED ? 0x9F : 0xBF)};
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return {4, lead & 0x07u, static_cast<std::uint8_t>(lead == 0xF0 ? 0x90 : 0x80),
                static_cast<std::uint8_t>(lead == 0xF4 ? 0x8F : 0xBF)};
    }
    return {};
}

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

// One sequence read from the start of some bytes.
struct Utf8Step {
    char32_t CodePoint = ReplacementCharacter;  // U+FFFD when ill-formed
    // Bytes taken: the whole sequence, or its maximal ill-formed subpart (at least 1).
    std::size_t Length = 1;
    bool WellFormed = false;
    // Ill-formed only because the bytes ended inside a sequence that was well-formed so far.
    bool CutShort = false;
};

// The sequence at the start of `bytes`, which must not be empty.
Utf8Step DecodeUtf8Step(std::span<const std::uint8_t> bytes);
Utf8Step DecodeUtf8Step(std::string_view text);

// The code points of `text`, ill-formed subparts as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

// Appends the UTF-8 form of `codePoint`; a surrogate or a value above U+10FFFF, which have
// none, appends U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

bool IsValidUtf8(std::string_view text);

// Writes into `repaired` the well-formed text that decoding `text` gives (each ill-formed
// subpart as U+FFFD) and answers true; answers false, leaving `repaired` alone, when `text`
// is well-formed already, so the common case copies nothing.
bool RepairUtf8(std::string_view text, std::string& repaired);
// `text` as well-formed UTF-8, repaired where needed.
std::string RepairedUtf8(std::string_view text);

}  // namespace platform
