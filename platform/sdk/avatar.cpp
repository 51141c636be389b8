/*
 * Paints a profile picture in memory and hands it over as a texture. A hash of the name picks the
 * background, so no state is kept between calls, and the initials are then stamped over it from a
 * small bit font, enlarged by a whole factor. A name without initials, empty or all spaces, gives
 * the plain coloured square.
 */
#include "platform/sdk/avatar.hpp"

#include "platform/engine/Color32.hpp"
#include "platform/render/Texture.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::sdk {
namespace {

// 3 x 5 glyphs of A-Z, one row of three bits per 3-bit group, top row first.
constexpr std::array<std::uint16_t, 26> Glyphs = {
    0x2BED, 0x6BAE, 0x7927, 0x6B6E, 0x79A7, 0x79A4, 0x796F, 0x5BED, 0x7497, 0x126A, 0x5BAD, 0x4927, 0x5FED,
    0x7B6D, 0x7B6F, 0x7BE4, 0x7B79, 0x7BAD, 0x78CF, 0x7492, 0x5B6F, 0x5B6A, 0x5BFD, 0x5AAD, 0x5A92, 0x72A7,
};
// All 15 bits set: a solid 3 x 5 cell.
constexpr std::uint16_t Block = 0x7FFF;

// Takes the first byte of each of the first two words, split at spaces only: "ada king" gives
// "AK", and runs of spaces count as one. Only a-z are raised to capitals; other bytes pass as they
// are and are drawn as a block later.
std::string Initials(std::string_view name) {
    std::string initials;
    bool wordStart = true;
    for (const char c : name) {
        if (c == ' ') {
            wordStart = true;
        } else if (wordStart && initials.size() < 2) {
            initials.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
            wordStart = false;
        } else {
            wordStart = false;
        }
    }
    return initials;
}

// Each channel takes its remainder from a different shift of the hash and lies between 40 and 179.
// The empty name leaves the starting hash and gives (161, 49, 52). The cast to an unsigned byte
// keeps the result the same whether `char` is signed or not.
Color32 NameColour(std::string_view name) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : name) {
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    }
    // Mid-dark channels keep white initials readable.
    return Color32(static_cast<std::uint8_t>(40 + hash % 140), static_cast<std::uint8_t>(40 + (hash >> 8) % 140),
                   static_cast<std::uint8_t>(40 + (hash >> 16) % 140));
}

}  // namespace

std::shared_ptr<Texture> MakeAvatar(std::string_view name, int width, int height) {
    // At 8 pixels two initials still fit at a unit of 1, being 7 wide and 5 high.
    width = std::max(width, 8);
    height = std::max(height, 8);
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), NameColour(name));
    const std::string initials = Initials(name);
    // Each glyph cell is 4 units wide (3 and a gap) and 5 high, scaled to half the square.
    const int cells = std::max<int>(1, static_cast<int>(initials.size()));
    // For a 64 x 64 picture with two initials this is min(64 / 9, 64 / 10) = 6.
    const int unit = std::max(1, std::min(width / (cells * 4 + 1), height / 10));
    // The gap after the last glyph is not counted, which keeps the text centred: two glyphs at
    // unit 6 are 42 wide, so `left` is 11 and, at 30 high, `top` is 17.
    const int left = (width - (cells * 4 - 1) * unit) / 2;
    const int top = (height - 5 * unit) / 2;
    for (std::size_t i = 0; i < initials.size(); ++i) {
        const char c = initials[i];
        const std::uint16_t glyph = c >= 'A' && c <= 'Z' ? Glyphs[static_cast<std::size_t>(c - 'A')] : Block;
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 3; ++col) {
                // Bit 14 is the top left dot and bit 0 the bottom right one.
                if ((glyph >> (14 - row * 3 - col) & 1) == 0) {
                    continue;
                }
                for (int dy = 0; dy < unit; ++dy) {
                    for (int dx = 0; dx < unit; ++dx) {
                        const int x = left + (static_cast<int>(i) * 4 + col) * unit + dx;
                        // Rows of texture pixels run from the bottom.
                        const int y = height - 1 - (top + row * unit + dy);
                        if (x >= 0 && x < width && y >= 0 && y < height) {
                            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(x)] = Color32(255, 255, 255);
                        }
                    }
                }
            }
        }
    }
    auto texture = std::make_shared<Texture>(width, height);
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

}  // namespace platform::sdk
