#pragma once

// Base64 with the standard alphabet and '=' padding, no line breaks (RFC 4648 section 4).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::string Base64Encode(std::span<const std::uint8_t> bytes);

// Spaces, tabs and line breaks anywhere are skipped. Anything else outside the alphabet, a
// length that is not a multiple of four, or padding that is not at the very end raises
// FormatError.
std::vector<std::uint8_t> Base64Decode(std::string_view text);

}  // namespace platform
