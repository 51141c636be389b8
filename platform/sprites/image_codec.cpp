#include "platform/sprites/image_codec.hpp"

#include "platform/io/errors.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

namespace platform {

namespace {

ImageEncoder& PngEncoderSlot() {
    static ImageEncoder encoder;
    return encoder;
}

}  // namespace

std::optional<std::pair<int, int>> PngSize(std::span<const std::uint8_t> bytes) {
    // The signature, then the first chunk, which must be IHDR: length 13, type, width, height.
    static constexpr std::uint8_t Start[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    if (bytes.size() < sizeof Start + 8 || !std::equal(std::begin(Start), std::end(Start), bytes.begin())) {
        return std::nullopt;
    }
    const auto word = [&](std::size_t at) {
        return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
               (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
    };
    const std::uint32_t width = word(sizeof Start);
    const std::uint32_t height = word(sizeof Start + 4);
    // The format's own limit is 2^31 - 1; no page of ours comes near a side of 65,536.
    constexpr std::uint32_t MaxSide = 65536;
    if (width == 0 || height == 0 || width > MaxSide || height > MaxSide) {
        return std::nullopt;
    }
    return std::pair{static_cast<int>(width), static_cast<int>(height)};
}

void SetPngEncoder(ImageEncoder encoder) { PngEncoderSlot() = std::move(encoder); }

std::vector<std::uint8_t> EncodePng(const Image& image) {
    const ImageEncoder& encoder = PngEncoderSlot();
    if (!encoder) {
        throw InvalidOperationError("No PNG encoder is installed");
    }
    return encoder(image);
}

}  // namespace platform
