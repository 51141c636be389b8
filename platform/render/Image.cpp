/*
 * Fills, reads, writes and copies pixels in one byte array, cutting each access to the picture's
 * bounds before an index is made from it.
 */
#include "platform/render/Image.hpp"

#include <algorithm>
#include <cstring>

namespace platform {

Image::Image(int width, int height, Color32 fill) : _width(std::max(width, 0)), _height(std::max(height, 0)) {
    // Widened before multiplying, as the byte count of a large picture can pass the range of int.
    _pixels.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4);
    for (std::size_t i = 0; i < _pixels.size(); i += 4) {
        _pixels[i] = fill.r;
        _pixels[i + 1] = fill.g;
        _pixels[i + 2] = fill.b;
        _pixels[i + 3] = fill.a;
    }
}

Color32 Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return {};
    }
    const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return;
    }
    std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

void Image::Blit(const Image& source, int x, int y) {
    // The part of the source that lands inside, in its own coordinates: 10 pixels wide at x = -3
    // on a picture 5 wide gives left 3 and right 8, so columns 3 to 7 go to 0 to 4.
    const int left = std::max(0, -x);
    const int top = std::max(0, -y);
    const int right = std::min(source._width, _width - x);
    const int bottom = std::min(source._height, _height - y);
    // A negative width would turn into a huge byte count below; an empty range of rows just ends
    // the loop.
    if (left >= right) {
        return;
    }
    for (int row = top; row < bottom; ++row) {
        std::memcpy(&_pixels[(static_cast<std::size_t>(row + y) * _width + x + left) * 4],
                    &source._pixels[(static_cast<std::size_t>(row) * source._width + left) * 4],
                    static_cast<std::size_t>(right - left) * 4);
    }
}

}  // namespace platform
