/*
 * Converts bytes to Base-64 text and back, three bytes to four characters of six bits each.
 * Encoding pads the last group and adds no line breaks. Decoding looks each character up in a
 * table built at compile time, passes over white space and gathers digits until a group of four is
 * full.
 */
#include "platform/io/base64.hpp"

#include "platform/io/errors.hpp"

#include <array>

namespace platform {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Both markers are negative, so they cannot clash with the digit values 0..63.
constexpr std::int8_t kSkip = -2;
constexpr std::int8_t kInvalid = -1;

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    table.fill(kInvalid);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        // The cast matters where char is signed: a byte above 127 would give a negative index.
        table[static_cast<std::uint8_t>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    }
    for (const char c : {' ', '\t', '\r', '\n'}) {
        table[static_cast<std::uint8_t>(c)] = kSkip;
    }
    return table;
}

constexpr auto kDecode = MakeDecodeTable();

[[noreturn]] void Invalid() {
    throw FormatError(
        "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two "
        "padding "
        "characters, or an illegal character among the padding characters.");
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give 6 / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The bytes 4D 61 6E form 0x4D616E, which splits into 19, 22, 5 and 46, written "TWFu".
        const std::uint32_t group = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6) {
            text += kAlphabet[(group >> shift) & 0x3F];
        }
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero: 4D alone gives 19 and 16, written "TQ==".
        const std::uint32_t group = bytes[i] << 16 | (rest == 2 ? bytes[i + 1] << 8 : 0);
        text += kAlphabet[(group >> 18) & 0x3F];
        text += kAlphabet[(group >> 12) & 0x3F];
        text += rest == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=';
        text += '=';
    }
    return text;
}

std::vector<std::uint8_t> Base64Decode(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int digits = 0;   // in the current group of four
    int padding = 0;  // '=' seen; only more padding and white space may follow one
    for (const char c : text) {
        const std::int8_t value = kDecode[static_cast<std::uint8_t>(c)];
        if (value == kSkip) {
            continue;
        }
        // Tested before kInvalid, because '=' is not in the alphabet and has that value in the
        // table.
        if (c == '=') {
            // Padding fills the last one or two places of a group.
            if (digits < 2 + padding) {
                Invalid();
            }
            ++padding;
            ++digits;
        } else if (value == kInvalid || padding > 0) {
            Invalid();
        } else {
            group = group << 6 | static_cast<std::uint32_t>(value);
            ++digits;
        }
        if (digits == 4) {
            // Moves the digits to where a full group would have them. "TQ==" gathers 0x4D0,
            // shifted by 12 to 0x4D0000, and only the top byte 4D is output.
            group <<= 6 * padding;
            bytes.push_back(static_cast<std::uint8_t>(group >> 16));
            if (padding < 2) {
                bytes.push_back(static_cast<std::uint8_t>(group >> 8));
            }
            if (padding < 1) {
                bytes.push_back(static_cast<std::uint8_t>(group));
            }
            group = 0;
            digits = 0;
            if (padding > 0) {
                // With 3 here, a further '=' fails the digit test above and a further digit fails
                // because padding is not zero.
                padding = 3;  // the text is complete; anything but white space is an error
            }
        }
    }
    // A group left unfinished, as in "TWF" without its padding, is refused. Empty text passes and
    // gives no bytes.
    if (digits != 0) {
        Invalid();
    }
    return bytes;
}

}  // namespace platform
