#pragma once

#include "platform/sprites/GlyphSource.hpp"

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace platform {

// A TrueType face read by SDL_ttf, opened once and set to each pixel size as it is asked
// for. An SdlSession must outlive it.
class SdlGlyphSource : public GlyphSource {
public:
    // Raises IOError when the file cannot be opened as a font.
    explicit SdlGlyphSource(std::string path);
    ~SdlGlyphSource() override;
    SdlGlyphSource(const SdlGlyphSource&) = delete;
    SdlGlyphSource& operator=(const SdlGlyphSource&) = delete;

    FaceMetrics Metrics(int pixelSize) override;
    std::optional<GlyphBitmap> Render(char32_t character, int pixelSize) override;

private:
    TTF_Font* Face(int pixelSize);

    std::string _path;
    TTF_Font* _face = nullptr;
    // The size the face is set to.
    int _size = 16;
};

}  // namespace platform
