#pragma once

// What a UTF-8 lead byte announces, by the well-formed sequences of the Unicode standard:
// how long the sequence is, which code point bits the lead carries, and which bytes may
// follow it. The readers of binary records use it to find the ill-formed sequences they
// replace by U+FFFD.

#include <cstddef>
#include <cstdint>

namespace platform {

struct Utf8Lead {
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

}  // namespace platform
