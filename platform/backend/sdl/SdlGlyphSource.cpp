#include "platform/backend/sdl/SdlGlyphSource.hpp"

#include "platform/io/errors.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <utility>

namespace platform {

SdlGlyphSource::SdlGlyphSource(std::string path) : _path(std::move(path)) {
    // Opened here, a bad file is reported at once rather than at the first glyph.
    _face = TTF_OpenFont(_path.c_str(), _size);
    if (_face == nullptr) {
        throw IOError("Font '" + _path + "' cannot be opened: " + TTF_GetError());
    }
    TTF_SetFontHinting(_face, TTF_HINTING_LIGHT);
}

SdlGlyphSource::~SdlGlyphSource() {
    TTF_CloseFont(_face);
}

TTF_Font* SdlGlyphSource::Face(int pixelSize) {
    // One face serves every size: SDL_ttf opens a font by setting its size on a new face, so
    // setting another size on this one is what opening it again at that size would give,
    // without reading the file again.
    const int size = std::max(pixelSize, 1);
    if (size != _size) {
        if (TTF_SetFontSize(_face, size) != 0) {
            throw IOError("Font '" + _path + "' cannot be set to " + std::to_string(size) + " pixels: " +
                          TTF_GetError());
        }
        _size = size;
    }
    return _face;
}

FaceMetrics SdlGlyphSource::Metrics(int pixelSize) {
    TTF_Font* face = Face(pixelSize);
    return {TTF_FontLineSkip(face), TTF_FontAscent(face)};
}

std::optional<GlyphBitmap> SdlGlyphSource::Render(char32_t character, int pixelSize) {
    TTF_Font* face = Face(pixelSize);
    if (TTF_GlyphIsProvided32(face, character) == 0) {
        return std::nullopt;
    }
    GlyphBitmap glyph;
    if (TTF_GlyphMetrics32(face, character, &glyph.minX, &glyph.maxX, &glyph.minY, &glyph.maxY,
                           &glyph.advance) != 0) {
        return std::nullopt;
    }
    const int width = glyph.maxX - glyph.minX;
    const int height = glyph.maxY - glyph.minY;
    if (width <= 0 || height <= 0) {
        // A blank glyph (a space): metrics only.
        return glyph;
    }
    SDL_Surface* drawn = TTF_RenderGlyph32_Blended(face, character, SDL_Color{255, 255, 255, 255});
    if (drawn == nullptr) {
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (rgba == nullptr) {
        return std::nullopt;
    }
    // The drawn cell starts at the pen (moved right by a negative minX) with its top on the
    // ascent line; the glyph's box sits inside it.
    const int left = glyph.minX + std::max(0, -glyph.minX);
    const int top = TTF_FontAscent(face) - glyph.maxY;
    glyph.image = Image(width, height);
    SDL_LockSurface(rgba);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int sx = left + x;
            const int sy = top + y;
            if (sx < 0 || sy < 0 || sx >= rgba->w || sy >= rgba->h) {
                continue;
            }
            const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + sy * rgba->pitch + sx * 4;
            glyph.image.SetPixel(x, y, {255, 255, 255, p[3]});
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return glyph;
}

}  // namespace platform
