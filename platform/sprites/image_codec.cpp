#include "platform/sprites/image_codec.hpp"

#include "platform/io/errors.hpp"

#include <utility>

namespace platform {

namespace {

ImageEncoder& PngEncoderSlot() {
    static ImageEncoder encoder;
    return encoder;
}

}  // namespace

void SetPngEncoder(ImageEncoder encoder) { PngEncoderSlot() = std::move(encoder); }

std::vector<std::uint8_t> EncodePng(const Image& image) {
    const ImageEncoder& encoder = PngEncoderSlot();
    if (!encoder) {
        throw InvalidOperationError("No PNG encoder is installed");
    }
    return encoder(image);
}

}  // namespace platform
