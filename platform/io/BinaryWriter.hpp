#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

// Appends binary records to a byte buffer owned by the caller: integers little-endian of
// their stated width, booleans as one byte 1 or 0, floats as IEEE-754 little-endian, strings
// as a 7-bit length prefix counting the UTF-8 bytes that follow. Saves serialise into memory
// with it and then reach the disk in one safe write (SafeWriteFile).
class BinaryWriter {
public:
    explicit BinaryWriter(std::vector<std::uint8_t>& buffer) : _buffer(buffer) {}

    void WriteBoolean(bool value) { WriteByte(value ? 1 : 0); }
    void WriteByte(std::uint8_t value) { _buffer.push_back(value); }
    void WriteSByte(std::int8_t value) { WriteByte(static_cast<std::uint8_t>(value)); }
    void WriteInt16(std::int16_t value) { WriteLittleEndian(static_cast<std::uint16_t>(value)); }
    void WriteUInt16(std::uint16_t value) { WriteLittleEndian(value); }
    void WriteInt32(std::int32_t value) { WriteLittleEndian(static_cast<std::uint32_t>(value)); }
    void WriteUInt32(std::uint32_t value) { WriteLittleEndian(value); }
    void WriteInt64(std::int64_t value) { WriteLittleEndian(static_cast<std::uint64_t>(value)); }
    void WriteUInt64(std::uint64_t value) { WriteLittleEndian(value); }
    void WriteSingle(float value);
    void WriteDouble(double value);
    // The text is taken as UTF-8 and written byte for byte after its length prefix.
    void WriteString(std::string_view utf8);
    // 7 bits per byte, least significant group first, high bit set on every byte but the
    // last; a negative value is written as its unsigned 32-bit pattern (five bytes).
    void Write7BitEncodedInt(std::int32_t value);
    void WriteBytes(std::span<const std::uint8_t> bytes);

    // Bytes in the buffer, including any it held before this writer was made.
    std::size_t Length() const { return _buffer.size(); }

private:
    template <typename Unsigned>
    void WriteLittleEndian(Unsigned value) {
        for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
            _buffer.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }

    std::vector<std::uint8_t>& _buffer;
};

}  // namespace platform
