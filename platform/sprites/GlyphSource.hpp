#pragma once

#include "platform/render/Image.hpp"

#include <optional>

namespace platform {

// One glyph as a font face draws it at a pixel size: its coverage picture (white, alpha as
// coverage, rows from the top) and its metrics in pixels. The bounds are relative to the
// pen on the baseline, y up: the picture covers x from minX to maxX and y from minY to
// maxY.
struct GlyphBitmap {
    Image image;
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int advance = 0;
};

// Whole-face metrics at a pixel size, in pixels.
struct FaceMetrics {
    int lineHeight = 0;
    int ascent = 0;
};

// A font face that can draw glyphs: what a dynamic font needs of the font library (the
// SDL backend answers with SDL_ttf over a TrueType file).
class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    virtual FaceMetrics Metrics(int pixelSize) = 0;
    // None when the face has no glyph for the character.
    virtual std::optional<GlyphBitmap> Render(char32_t character, int pixelSize) = 0;
};

}  // namespace platform
