/*
 * Reads, writes and compares golden PNGs, and finds the pixel a frame shows at a world point.
 */
#include "tests/support/golden_image.hpp"

#include "platform/backend/sdl/png_files.hpp"
#include "tests/support/image_compare.hpp"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace platform {

Color32 WorldFrame::At(float x, float y) const {
    const int px = static_cast<int>((x - extents.x) / extents.width * static_cast<float>(image.Width()));
    const int py = static_cast<int>((y - extents.y) / extents.height * static_cast<float>(image.Height()));
    // World y grows upward but rows count down from the top: in a 100-high image, py 0 is row 99.
    // Points must lie inside the extents, as the far borders map one pixel past the image.
    return image.GetPixel(px, image.Height() - 1 - py);
}

std::optional<Image> ReadGolden(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return DecodePng(bytes);
}

GoldenComparison CompareWithGolden(const Image& image, const std::string& path) {
    GoldenComparison result;
    // Only the variable's presence counts, so even "0" rewrites.
    if (std::getenv("REGIME_UPDATE_GOLDEN") != nullptr) {
        result.wrote = WritePng(image, path);
        result.failed = !result.wrote;
        return result;
    }
    const std::optional<Image> expected = ReadGolden(path);
    if (!expected) {
        result.missing = true;
        return result;
    }
    // The limit is 108: 6 off in every channel passes, 11 off in one (121) counts.
    result.different = CountDifferentPixels(image, *expected, 3 * 6 * 6);
    return result;
}

}  // namespace platform
