/*
 * Fills sixteen bytes from the system's random source, marks them as a version 4 identifier, and
 * formats identifiers as text.
 */
#include "platform/io/Guid.hpp"

#include <random>

namespace platform {

Guid Guid::NewGuid() {
    // random_device reads the kernel's entropy source on Linux.
    thread_local std::random_device device;
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t word = device();
        for (std::size_t j = 0; j < 4; ++j) {
            bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
        }
    }
    // The top four bits of byte 6 become 0100 and the top two of byte 8 become 10; 0xFF turns into
    // 0x4F and 0xBF. The other 122 bits stay random.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Guid(bytes);
}

std::string Guid::ToString() const {
    constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < _bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += kHex[_bytes[i] >> 4];
        text += kHex[_bytes[i] & 0x0F];
    }
    return text;
}

}  // namespace platform
