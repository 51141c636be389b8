#pragma once

#include "platform/engine/Color32.hpp"

#include <cstdint>
#include <vector>

namespace platform {

// A picture in memory: RGBA, 8 bits per channel, rows from the top as image files keep
// them. Atlas pages, glyph pages, generated ramps and screenshots are images; textures
// wrap one for drawing. Reads outside the picture answer transparent black and writes
// outside it are dropped, so drawing code may overrun the edges.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color32 fill = {});

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _width == 0 || _height == 0; }

    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    // `source` over this picture with its upper-left corner at (x, y), replacing pixels.
    void Blit(const Image& source, int x, int y);

    // width * height * 4 bytes, row after row.
    const std::vector<std::uint8_t>& Bytes() const { return _pixels; }
    std::uint8_t* Data() { return _pixels.data(); }
    const std::uint8_t* Data() const { return _pixels.data(); }

    friend bool operator==(const Image&, const Image&) = default;

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
};

}  // namespace platform
