#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Reads binary records in the conventions of BinaryWriter from bytes it does not own (a
// file read whole, an asset, a test buffer); the bytes must outlive the reader.
// Reading past the end raises EndOfStreamError (a primitive that does not fit consumes
// nothing). A
// malformed 7-bit prefix (more than five bytes, or bits beyond 32) and a string length that
// is negative or points past the end raise FormatError; nothing is allocated for them.
class BinaryReader {
public:
    explicit BinaryReader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    // Any non-zero byte reads as true.
    bool ReadBoolean() { return ReadByte() != 0; }
    std::uint8_t ReadByte();
    std::int8_t ReadSByte() { return static_cast<std::int8_t>(ReadByte()); }
    std::int16_t ReadInt16() { return static_cast<std::int16_t>(ReadLittleEndian<std::uint16_t>()); }
    std::uint16_t ReadUInt16() { return ReadLittleEndian<std::uint16_t>(); }
    std::int32_t ReadInt32() { return static_cast<std::int32_t>(ReadLittleEndian<std::uint32_t>()); }
    std::uint32_t ReadUInt32() { return ReadLittleEndian<std::uint32_t>(); }
    std::int64_t ReadInt64() { return static_cast<std::int64_t>(ReadLittleEndian<std::uint64_t>()); }
    std::uint64_t ReadUInt64() { return ReadLittleEndian<std::uint64_t>(); }
    float ReadSingle();
    double ReadDouble();
    // UTF-8 text; each ill-formed sequence in the stored bytes becomes U+FFFD, so what is
    // returned is always valid UTF-8.
    std::string ReadString();
    // The same text without a copy: a view of the stored bytes when they are well-formed,
    // else of `repaired`, which then holds the repaired text. Valid until the bytes go or
    // `repaired` changes.
    std::string_view ReadString(std::string& repaired);
    std::int32_t Read7BitEncodedInt();
    // Exactly `count` bytes; fewer remaining raise EndOfStreamError.
    std::vector<std::uint8_t> ReadBytes(std::size_t count);

    std::size_t Position() const { return _position; }
    std::size_t Length() const { return _bytes.size(); }
    std::size_t Remaining() const { return _bytes.size() - _position; }

private:
    // The next `count` bytes, consumed; raises EndOfStreamError when fewer remain.
    std::span<const std::uint8_t> Take(std::size_t count);

    template <typename Unsigned>
    Unsigned ReadLittleEndian() {
        const auto bytes = Take(sizeof(Unsigned));
        Unsigned value = 0;
        for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
            value |= static_cast<Unsigned>(static_cast<Unsigned>(bytes[i]) << (8 * i));
        }
        return value;
    }

    std::span<const std::uint8_t> _bytes;
    std::size_t _position = 0;
};

}  // namespace platform
