#pragma once

#include "platform/engine/Color32.hpp"
#include "platform/engine/Vector2.hpp"

#include <optional>
#include <vector>

namespace platform {
class Texture;
}

namespace Ostra {

// Resizing and cropping of textures through their pixel arrays (row after row, width x
// height pixels, as Texture::GetPixels32 gives them).
struct TextureExtensions {
    enum class ImageFilterMode { Nearest = 0, Bilinear = 1, Average = 2 };

    // A new array of width x height pixels sampled from the source; none (with the error
    // logged) for Bilinear when the target is larger than the source in either dimension.
    static std::optional<std::vector<platform::Color32>> ResizeTexture(const std::vector<platform::Color32>& colors,
                                                                       int texWidth, int texHeight,
                                                                       ImageFilterMode filterMode, int width,
                                                                       int height);

    // The texture's pixels resized; on success the texture takes the new size and pixels
    // and is uploaded. `size` is the texture's size afterwards.
    static platform::Texture& RealResize(platform::Texture& texture, ImageFilterMode filterMode, int width, int height,
                                         platform::Vector2& size);
    // By a factor, the new sides rounded half to even; a scale of exactly 1 changes nothing.
    static platform::Texture& RealResize(platform::Texture& texture, ImageFilterMode filterMode, float scale,
                                         platform::Vector2& size);
    // A texture that is not square is first cropped to its centred square; then resized to
    // minSide x minSide. `size` is the resulting side.
    static platform::Texture& ResizeAndCrop(platform::Texture& texture, ImageFilterMode filterMode, int minSide,
                                            int& size);

    // Keeps the centred square of the smaller side, in place: a tall picture loses
    // (texHeight - size) / 2 rows before it, a wide one (texWidth - size) / 2 columns of
    // each row. `size` is the side.
    static std::vector<platform::Color32>& CropToSquare(std::vector<platform::Color32>& colors, int texWidth,
                                                        int texHeight, int& size);
};

}  // namespace Ostra
