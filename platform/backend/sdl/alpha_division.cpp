#include "platform/backend/sdl/alpha_division.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace platform {

void DivideByAlpha(std::span<std::uint8_t> pixels) {
    // (colour * 255 + alpha / 2) / alpha, at most 255, for every alpha and colour.
    static const std::vector<std::uint8_t> quotients = [] {
        std::vector<std::uint8_t> table(256 * 256);
        for (unsigned alpha = 1; alpha < 256; ++alpha) {
            for (unsigned colour = 0; colour < 256; ++colour) {
                table[alpha * 256 + colour] = static_cast<std::uint8_t>(std::min(255u, (colour * 255u + alpha / 2) / alpha));
            }
        }
        return table;
    }();
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned alpha = pixels[i + 3];
        if (alpha == 0) {
            pixels[i] = pixels[i + 1] = pixels[i + 2] = 0;
        } else if (alpha < 255) {
            const std::uint8_t* row = &quotients[alpha * 256];
            pixels[i] = row[pixels[i]];
            pixels[i + 1] = row[pixels[i + 1]];
            pixels[i + 2] = row[pixels[i + 2]];
        }
    }
}

}  // namespace platform
