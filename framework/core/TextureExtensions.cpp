/*
 * Resamples and crops pictures held as row-by-row pixel arrays, and applies the results to
 * textures. ResizeTexture maps each target pixel to a source coordinate and lets one of three
 * filters pick the colour; it works on arrays alone. The texture methods read the pixels out,
 * transform them and write them back in one step, then report the size the texture really has.
 * ResizeAndCrop crops before it resizes, so the picture is not stretched.
 */
#include "framework/core/TextureExtensions.hpp"

#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "platform/render/Texture.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Ostra {

namespace {

using platform::Color32;

std::uint8_t LerpChannel(std::uint8_t a, std::uint8_t b, float t) {
    // The subtraction is done in int, so a falling channel gives a negative difference instead of
    // wrapping. The cast drops the fraction: from 10 to 20 at 0.25 is 12.5, stored as 12.
    return static_cast<std::uint8_t>(static_cast<float>(a) + static_cast<float>(b - a) * t);
}

Color32 Lerp(Color32 a, Color32 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {LerpChannel(a.r, b.r, t), LerpChannel(a.g, b.g, t), LerpChannel(a.b, b.b, t), LerpChannel(a.a, b.a, t)};
}

// Read access to a pixel array by picture coordinates, with the three sampling filters built on
// At. It holds a reference to the array, so the vector must outlive it.
class Source {
public:
    Source(const std::vector<Color32>& colors, int width, int height)
        : _colors(colors), _width(width), _height(height) {}

    // Coordinates are clamped to the picture, each on its own axis, so that a coordinate
    // rounded up to the width never wraps into the next row.
    Color32 At(int x, int y) const {
        x = std::clamp(x, 0, _width - 1);
        y = std::clamp(y, 0, _height - 1);
        const std::size_t index = static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                                  static_cast<std::size_t>(x);
        // An array shorter than width x height yields a default colour here instead of a read past
        // the end.
        return index < _colors.size() ? _colors[index] : Color32();
    }

    Color32 Nearest(float cx, float cy) const {
        // In the default rounding mode halves go to the even neighbour: 0.5 reads pixel 0 and 1.5
        // reads pixel 2.
        return At(static_cast<int>(std::nearbyint(cx)), static_cast<int>(std::nearbyint(cy)));
    }

    Color32 Bilinear(float cx, float cy) const {
        const int x0 = static_cast<int>(std::floor(cx));
        const int x1 = static_cast<int>(std::ceil(cx));
        const int y0 = static_cast<int>(std::floor(cy));
        const int y1 = static_cast<int>(std::ceil(cy));
        // On a whole coordinate floor and ceil agree and the fraction is 0, so the pixel comes
        // through unblended.
        const float fx = cx - std::floor(cx);
        const float fy = cy - std::floor(cy);
        const Color32 bottom = Lerp(At(x0, y0), At(x1, y0), fx);
        const Color32 top = Lerp(At(x0, y1), At(x1, y1), fx);
        return Lerp(bottom, top, fy);
    }

    // Averages the pixels in a window of px by py around the centre, cut off at the picture's
    // edges. The upper bounds are exclusive: with cx = 2 and px = 2 the columns are 1 and 2, and
    // with cx = 0 only column 0 is left. Source alpha is ignored and the result is opaque.
    Color32 Average(float cx, float cy, float px, float py) const {
        const int xFrom = std::max(static_cast<int>(std::floor(cx - px / 2.0f)), 0);
        const int xTo = std::min(static_cast<int>(std::ceil(cx + px / 2.0f)), _width);
        const int yFrom = std::max(static_cast<int>(std::floor(cy - py / 2.0f)), 0);
        const int yTo = std::min(static_cast<int>(std::ceil(cy + py / 2.0f)), _height);
        long r = 0;
        long g = 0;
        long b = 0;
        long count = 0;
        for (int y = yFrom; y < yTo; ++y) {
            for (int x = xFrom; x < xTo; ++x) {
                const Color32 pixel = At(x, y);
                r += pixel.r;
                g += pixel.g;
                b += pixel.b;
                ++count;
            }
        }
        // An empty window would divide by zero below; it gives opaque black.
        if (count == 0) {
            return {0, 0, 0, 255};
        }
        return {static_cast<std::uint8_t>(r / count), static_cast<std::uint8_t>(g / count),
                static_cast<std::uint8_t>(b / count), 255};
    }

private:
    const std::vector<Color32>& _colors;
    int _width;
    int _height;
};

platform::Vector2 SizeOf(const platform::Texture& texture) {
    return {static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
}

void Replace(platform::Texture& texture, int width, int height, const std::vector<Color32>& pixels) {
    // The new size is set first so that the array matches the texture's dimensions, and Apply
    // follows once the pixels are in place.
    texture.Resize(width, height);
    texture.SetPixels32(pixels);
    texture.Apply();
}

}  // namespace

std::optional<std::vector<Color32>> TextureExtensions::ResizeTexture(const std::vector<Color32>& colors, int texWidth,
                                                                     int texHeight, ImageFilterMode filterMode,
                                                                     int width, int height) {
    if (filterMode == ImageFilterMode::Bilinear && (width > texWidth || height > texHeight)) {
        platform::Log::Error("RealResize: Do not use Bilinear filter while upscaling the texture!");
        return std::nullopt;
    }
    if (width <= 0 || height <= 0 || texWidth <= 0 || texHeight <= 0) {
        // An empty array is not the same answer as nullopt: RealResize takes it as a result and
        // goes on to Replace.
        return std::vector<Color32>();
    }
    const Source source(colors, texWidth, texHeight);
    const auto sourceWidth = static_cast<float>(texWidth);
    const auto sourceHeight = static_cast<float>(texHeight);
    // Source pixels per target pixel on each axis, used as the window size of the Average filter.
    const float px = sourceWidth / static_cast<float>(width);
    const float py = sourceHeight / static_cast<float>(height);
    std::vector<Color32> result(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < result.size(); ++i) {
        const int x = static_cast<int>(i % static_cast<std::size_t>(width));
        const int y = static_cast<int>(i / static_cast<std::size_t>(width));
        // The coordinate is the start of the target pixel's span in the source, not its middle:
        // shrinking 4 columns to 2 samples at 0 and 2.
        const float cx = static_cast<float>(x) / static_cast<float>(width) * sourceWidth;
        const float cy = static_cast<float>(y) / static_cast<float>(height) * sourceHeight;
        switch (filterMode) {
            case ImageFilterMode::Nearest:
                result[i] = source.Nearest(cx, cy);
                break;
            case ImageFilterMode::Bilinear:
                result[i] = source.Bilinear(cx, cy);
                break;
            case ImageFilterMode::Average:
                result[i] = source.Average(cx, cy, px, py);
                break;
        }
    }
    return result;
}

platform::Texture& TextureExtensions::RealResize(platform::Texture& texture, ImageFilterMode filterMode, int width,
                                                 int height, platform::Vector2& size) {
    const std::optional<std::vector<Color32>> pixels =
        ResizeTexture(texture.GetPixels32(), texture.Width(), texture.Height(), filterMode, width, height);
    if (pixels) {
        Replace(texture, width, height, *pixels);
    }
    // Read back from the texture, so after a refused resize it reports the old, unchanged
    // dimensions.
    size = SizeOf(texture);
    return texture;
}

platform::Texture& TextureExtensions::RealResize(platform::Texture& texture, ImageFilterMode filterMode, float scale,
                                                 platform::Vector2& size) {
    if (scale == 1.0f) {
        size = SizeOf(texture);
        return texture;
    }
    // With a scale of 0.5, a side of 5 gives 2.5 and becomes 2, while a side of 7 gives 3.5 and
    // becomes 4.
    const int width = static_cast<int>(std::nearbyint(static_cast<float>(texture.Width()) * scale));
    const int height = static_cast<int>(std::nearbyint(static_cast<float>(texture.Height()) * scale));
    return RealResize(texture, filterMode, width, height, size);
}

platform::Texture& TextureExtensions::ResizeAndCrop(platform::Texture& texture, ImageFilterMode filterMode,
                                                    int minSide, int& size) {
    if (texture.Width() != texture.Height()) {
        // CropToSquare shrinks this local array in place; the texture changes only in Replace.
        std::vector<Color32> pixels = texture.GetPixels32();
        int side = 0;
        CropToSquare(pixels, texture.Width(), texture.Height(), side);
        Replace(texture, side, side, pixels);
    }
    platform::Vector2 resized;
    RealResize(texture, filterMode, minSide, minSide, resized);
    // Taken from the texture rather than from minSide, because the resize can be refused: a 100x60
    // picture with Bilinear and a minSide of 80 is cropped to 60 and stays there, so `size` is 60.
    size = static_cast<int>(resized.x);
    return texture;
}

std::vector<Color32>& TextureExtensions::CropToSquare(std::vector<Color32>& colors, int texWidth, int texHeight,
                                                      int& size) {
    // Negative sides are tested before the casts, which would turn them into huge unsigned values.
    // A longer array is accepted, and its surplus is cut off by the final resize.
    if (texWidth < 0 || texHeight < 0 ||
        colors.size() < static_cast<std::size_t>(texWidth) * static_cast<std::size_t>(texHeight)) {
        throw platform::ArgumentError("The pixel array is smaller than the texture's size", "colors");
    }
    size = std::min(texWidth, texHeight);
    // An odd surplus leaves the extra row or column at the far end: a 5x2 picture has size 2 and
    // skips 3 / 2 = 1 column, keeping columns 1 and 2 of each row.
    const int skipRows = texHeight > size ? (texHeight - size) / 2 : 0;
    const int skipColumns = texWidth > size ? (texWidth - size) / 2 : 0;
    const auto side = static_cast<std::size_t>(size);
    // Each kept pixel moves to an index no larger than its own, so copying forwards is safe.
    for (std::size_t y = 0; y < side; ++y) {
        for (std::size_t x = 0; x < side; ++x) {
            // In that 5x2 picture the first kept pixel of row 1 comes from index 1 * 5 + 0 + 1 = 6
            // and lands at index 2.
            const std::size_t from = (y + static_cast<std::size_t>(skipRows)) * static_cast<std::size_t>(texWidth) + x +
                                     static_cast<std::size_t>(skipColumns);
            colors[y * side + x] = colors[from];
        }
    }
    colors.resize(side * side);
    return colors;
}

}  // namespace Ostra
