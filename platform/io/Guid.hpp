#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform {

// A 128-bit identifier. NewGuid draws a random one (version 4, RFC 4122 variant) from the
// operating system's random source, not from the game's seeded generator, so identifiers
// stay unique across runs that replay the same seed.
class Guid {
public:
    // The empty identifier, all zero.
    Guid() = default;
    explicit Guid(const std::array<std::uint8_t, 16>& bytes) : _bytes(bytes) {}

    static Guid NewGuid();

    // Canonical text: 32 lower-case hex digits in groups 8-4-4-4-12, bytes in order.
    std::string ToString() const;
    const std::array<std::uint8_t, 16>& Bytes() const { return _bytes; }

    bool operator==(const Guid&) const = default;

private:
    std::array<std::uint8_t, 16> _bytes{};
};

}  // namespace platform
