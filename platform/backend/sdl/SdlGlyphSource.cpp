#include "platform/backend/sdl/SdlGlyphSource.hpp"

#include "platform/io/errors.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <utility>

namespace platform {

SdlGlyphSource::SdlGlyphSource(std::string path) : _path(std::move(path)) {
    // Opening once here reports a bad file at once rather than at the first glyph.
    Face(16);
}

SdlGlyphSource::~SdlGlyphSource() {
    for (auto& [size, face] : _faces) {
        TTF_CloseFont(face);
    }
}

TTF_Font* SdlGlyphSource::Face(int pixelSize) {
    const int size = std::max(pixelSize, 1);
    if (const auto it = _faces.find(size); it != _faces.end()) {
        return it->second;
    }
    TTF_Font* face = TTF_OpenFont(_path.c_str(), size);
    if (face == nullptr) {
        throw IOError("Font '" + _path + "' cannot be opened: " + TTF_GetError());
    }
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    _faces[size] = face;
    return face;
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
