#pragma once

#include "platform/sprites/GlyphSource.hpp"

namespace platform::test {

// Boxes for glyphs: at pixel size s a letter is (5 + c % 3) x s pixels with an advance one
// wider, a space is blank with advance 4, and 'Z' is missing from the face. Line height
// is 1.25 s, ascent 0.75 s.
class FakeGlyphSource : public GlyphSource {
public:
    FaceMetrics Metrics(int size) override { return {size * 5 / 4, size * 3 / 4}; }
    std::optional<GlyphBitmap> Render(char32_t c, int size) override {
        ++renders;
        if (c == U'Z') {
            return std::nullopt;
        }
        GlyphBitmap glyph;
        if (c == U' ') {
            glyph.advance = 4;
            return glyph;
        }
        const int width = 5 + static_cast<int>(c % 3);
        glyph.image = Image(width, size, {255, 255, 255, 255});
        glyph.minX = 0;
        glyph.maxX = width;
        glyph.minY = -size / 4;
        glyph.maxY = size - size / 4;
        glyph.advance = width + 1;
        return glyph;
    }

    int renders = 0;
};

}  // namespace platform::test
