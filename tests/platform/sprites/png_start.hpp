#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The first bytes of a PNG file announcing `width` x `height`, then `rest`: enough for the
// loaders, which read a page's size from its header, when a test decoder makes the pixels.
inline std::string PngStart(std::uint32_t width, std::uint32_t height, const std::string& rest = "") {
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (const std::uint32_t value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((value >> shift) & 0xFF);
        }
    }
    return bytes + rest;
}

}  // namespace platform
