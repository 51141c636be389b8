/*
 * Decodes primitives, 7-bit prefixed integers and strings from a byte span, moving _position
 * forward as it goes. Reads funnel through Take, which checks the remaining length before it
 * advances.
 */
#include "platform/io/BinaryReader.hpp"

#include "platform/io/errors.hpp"
#include "platform/io/utf8.hpp"

#include <bit>

namespace platform {

std::span<const std::uint8_t> BinaryReader::Take(std::size_t count) {
    // Compared with what remains, since _position + count could wrap around for a huge count.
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
    // Each byte adds seven bits, lowest group first: 0xAC 0x02 gives 44, then 2 << 7 = 256,
    // together 300.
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
    std::string repaired;
    // Copied into a string because the view may point into the local `repaired`.
    return std::string(ReadString(repaired));
}

std::string_view BinaryReader::ReadString(std::string& repaired) {
    const std::int32_t length = Read7BitEncodedInt();
    // Checked before Take, so a bad length raises FormatError rather than EndOfStreamError; the
    // prefix itself is already consumed by then.
    if (length < 0 || static_cast<std::size_t>(length) > Remaining()) {
        throw FormatError("Invalid string length " + std::to_string(length) + " with " +
                          std::to_string(Remaining()) + " bytes remaining.");
    }
    const auto bytes = Take(static_cast<std::size_t>(length));
    const std::string_view stored(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return RepairUtf8(stored, repaired) ? std::string_view(repaired) : stored;
}

std::vector<std::uint8_t> BinaryReader::ReadBytes(std::size_t count) {
    const auto bytes = Take(count);
    return {bytes.begin(), bytes.end()};
}

}  // namespace platform
