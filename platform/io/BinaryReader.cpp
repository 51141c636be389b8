#include "platform/io/BinaryReader.hpp"

#include "platform/errors.hpp"
#include "platform/io/utf8_lead.hpp"

#include <bit>

namespace platform {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence starting at `text[0]`, or 0 when it is
// ill-formed; `bad` then receives the length of its maximal valid prefix (at least 1), the
// span that one U+FFFD replaces.
std::size_t SequenceLength(std::span<const std::uint8_t> text, std::size_t& bad) {
    const Utf8Lead lead = ClassifyUtf8Lead(text[0]);
    if (lead.Length == 0) {
        bad = 1;
        return 0;
    }
    for (std::size_t i = 1; i < lead.Length; ++i) {
        if (i >= text.size() || !lead.Accepts(i, text[i])) {
            bad = i;
            return 0;
        }
    }
    return lead.Length;
}

std::string DecodeUtf8(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t bad = 0;
        const std::size_t length = SequenceLength(bytes.subspan(i), bad);
        if (length == 0) {
            text += kReplacement;
            i += bad;
        } else {
            text.append(reinterpret_cast<const char*>(bytes.data() + i), length);
            i += length;
        }
    }
    return text;
}

}  // namespace

std::span<const std::uint8_t> BinaryReader::Take(std::size_t count) {
    if (count > Remaining()) {
        throw EndOfStreamError();
    }
    const auto taken = _bytes.subspan(_position, count);
    _position += count;
    return taken;
}

std::uint8_t BinaryReader::ReadByte() {
    return Take(1)[0];
}

float BinaryReader::ReadSingle() {
    return std::bit_cast<float>(ReadLittleEndian<std::uint32_t>());
}

double BinaryReader::ReadDouble() {
    return std::bit_cast<double>(ReadLittleEndian<std::uint64_t>());
}

std::int32_t BinaryReader::Read7BitEncodedInt() {
    std::uint32_t value = 0;
    for (int shift = 0; shift < 28; shift += 7) {
        const std::uint8_t part = ReadByte();
        value |= static_cast<std::uint32_t>(part & 0x7F) << shift;
        if ((part & 0x80) == 0) {
            return static_cast<std::int32_t>(value);
        }
    }
    // The fifth byte may carry only the four bits that remain of 32, and ends the prefix.
    const std::uint8_t last = ReadByte();
    if (last > 0x0F) {
        throw FormatError("Too many bytes in what should have been a 7-bit encoded integer.");
    }
    return static_cast<std::int32_t>(value | static_cast<std::uint32_t>(last) << 28);
}

std::string BinaryReader::ReadString() {
    const std::int32_t length = Read7BitEncodedInt();
    if (length < 0 || static_cast<std::size_t>(length) > Remaining()) {
        throw FormatError("Invalid string length " + std::to_string(length) + " with " +
                          std::to_string(Remaining()) + " bytes remaining.");
    }
    return DecodeUtf8(Take(static_cast<std::size_t>(length)));
}

std::vector<std::uint8_t> BinaryReader::ReadBytes(std::size_t count) {
    const auto bytes = Take(count);
    return {bytes.begin(), bytes.end()};
}

}  // namespace platform
