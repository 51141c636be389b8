/*
 * Encodes floats, length-prefixed strings and raw bytes by appending to the caller's buffer. The
 * string length is checked before anything is appended, so a refused string leaves the buffer
 * unchanged.
 */
#include "platform/io/BinaryWriter.hpp"

#include "platform/io/errors.hpp"

#include <bit>
#include <limits>

namespace platform {

void BinaryWriter::WriteSingle(float value) {
    WriteLittleEndian(std::bit_cast<std::uint32_t>(value));
}

void BinaryWriter::WriteDouble(double value) {
    WriteLittleEndian(std::bit_cast<std::uint64_t>(value));
}

void BinaryWriter::WriteString(std::string_view utf8) {
    // The reader takes the prefix as a signed 32-bit length; a longer text could not be read back.
    if (utf8.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw ArgumentOutOfRangeError("utf8", "The string is too long to be written with a length prefix.");
    }
    Write7BitEncodedInt(static_cast<std::int32_t>(utf8.size()));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    _buffer.insert(_buffer.end(), bytes, bytes + utf8.size());
}

void BinaryWriter::Write7BitEncodedInt(std::int32_t value) {
    auto rest = static_cast<std::uint32_t>(value);
    while (rest >= 0x80) {
        // The cast keeps the low eight bits: 300 is 0x12C, so 0xAC goes out first with its high
        // bit set, then 300 >> 7 = 2 ends the loop and is written as the last byte.
        WriteByte(static_cast<std::uint8_t>(rest | 0x80));
        rest >>= 7;
    }
    WriteByte(static_cast<std::uint8_t>(rest));
}

void BinaryWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
    _buffer.insert(_buffer.end(), bytes.begin(), bytes.end());
}

}  // namespace platform
