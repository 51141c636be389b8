#include "platform/backend/sdl/SdlScreenCopy.hpp"

#include "platform/backend/sdl/screen_rows.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform {

namespace {

// What an opaque copy keeps of each texel on the surface: all of it where both have alpha,
// the colour alone onto a screen without it; none where the channels lie apart.
std::optional<std::uint32_t> CopyKeeps(std::uint32_t texture, std::uint32_t surface) {
    if (texture == surface && (texture == SDL_PIXELFORMAT_ARGB8888 || texture == SDL_PIXELFORMAT_ABGR8888)) {
        return 0xFFFFFFFFu;
    }
    if (texture == SDL_PIXELFORMAT_ARGB8888 && surface == SDL_PIXELFORMAT_RGB888) {
        return 0x00FFFFFFu;
    }
    return std::nullopt;
}

}  // namespace

SDL_Surface* SdlScreenCopy::Straight() const {
    if (SDL_GetRenderTarget(_renderer) != nullptr) {
        return nullptr;
    }
    SDL_Surface* surface = _screen;
    if (surface == nullptr) {
        SDL_Window* window = SDL_RenderGetWindow(_renderer);
        surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    }
    if (surface == nullptr || surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) {
        return nullptr;
    }
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    SDL_RenderGetScale(_renderer, &scaleX, &scaleY);
    SDL_Rect viewport;
    SDL_RenderGetViewport(_renderer, &viewport);
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(_renderer, &outputWidth, &outputHeight);
    const bool oneToOne = scaleX == 1.0f && scaleY == 1.0f && viewport.x == 0 && viewport.y == 0 &&
                          viewport.w == surface->w && viewport.h == surface->h && outputWidth == surface->w &&
                          outputHeight == surface->h;
    return oneToOne ? surface : nullptr;
}

bool SdlScreenCopy::Paint(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to) {
    if (from.w != to.w || from.h != to.h) {
        return false;
    }
    std::uint32_t format = 0;
    int access = 0;
    int width = 0;
    int height = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 0;
    if (SDL_QueryTexture(texture, &format, &access, &width, &height) != 0 ||
        (access != SDL_TEXTUREACCESS_STREAMING && access != SDL_TEXTUREACCESS_TARGET) || from.x < 0 || from.y < 0 || from.x + from.w > width ||
        from.y + from.h > height || SDL_GetTextureBlendMode(texture, &blend) != 0 ||
        (blend != SDL_BLENDMODE_NONE && blend != SDL_BLENDMODE_BLEND) ||
        SDL_GetTextureColorMod(texture, &r, &g, &b) != 0 || SDL_GetTextureAlphaMod(texture, &a) != 0 ||
        (r & g & b & a) != 255) {
        return false;
    }
    SDL_Surface* surface = Straight();
    const std::optional<std::uint32_t> keep = surface != nullptr ? CopyKeeps(format, surface->format->format)
                                                                 : std::nullopt;
    if (!keep) {
        return false;
    }
    SDL_Rect area{0, 0, surface->w, surface->h};
    if (SDL_RenderIsClipEnabled(_renderer)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(_renderer, &clip);
        SDL_IntersectRect(&area, &clip, &area);
    }
    SDL_Rect painted;
    if (!SDL_IntersectRect(&area, &to, &painted)) {
        return true;
    }
    // What SDL was given before lands first, beneath the copy.
    SDL_RenderFlush(_renderer);
    const int sourceX = from.x + painted.x - to.x;
    const int sourceY = from.y + painted.y - to.y;
    const auto screenRow = [&](int row) {
        return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                static_cast<std::ptrdiff_t>(painted.y + row) * surface->pitch) +
               painted.x;
    };
    const std::optional<std::uint32_t> copied = blend == SDL_BLENDMODE_NONE ? keep : std::nullopt;
    if (access == SDL_TEXTUREACCESS_TARGET) {
        return PaintTarget(texture, format, {sourceX, sourceY, painted.w, painted.h}, copied, surface->pitch,
                           screenRow);
    }
    void* texels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &texels, &pitch) != 0) {
        return false;
    }
    for (int row = 0; row < painted.h; ++row) {
        const auto* source = reinterpret_cast<const std::uint32_t*>(
                                 static_cast<const std::uint8_t*>(texels) +
                                 static_cast<std::ptrdiff_t>(sourceY + row) * pitch) +
                             sourceX;
        if (copied) {
            CopyRow(source, screenRow(row), painted.w, *copied);
        } else {
            BlendRow(source, screenRow(row), painted.w);
        }
    }
    SDL_UnlockTexture(texture);
    return true;
}

template <class F>
bool SdlScreenCopy::PaintTarget(SDL_Texture* texture, std::uint32_t format, const SDL_Rect& source,
                                std::optional<std::uint32_t> copied, int pitch, F&& screenRow) {
    // Read in its own format, which SDL copies row by row as they are.
    if (SDL_SetRenderTarget(_renderer, texture) != 0) {
        return false;
    }
    const int rows = std::max(1, std::min(source.h, BandPixels / source.w));
    if (!copied) {
        _band.resize(static_cast<std::size_t>(source.w) * static_cast<std::size_t>(rows));
    }
    bool read = true;
    for (int top = 0; read && top < source.h; top += rows) {
        const int count = std::min(rows, source.h - top);
        const SDL_Rect band{source.x, source.y + top, source.w, count};
        if (!copied) {
            read = SDL_RenderReadPixels(_renderer, &band, format, _band.data(), source.w * 4) == 0;
            for (int row = 0; read && row < count; ++row) {
                BlendRow(_band.data() + static_cast<std::ptrdiff_t>(row) * source.w, screenRow(top + row), source.w);
            }
            continue;
        }
        // An opaque copy is read straight onto the screen, then cut to what the screen keeps
        // of each pixel while the band is still in the cache.
        read = SDL_RenderReadPixels(_renderer, &band, format, screenRow(top), pitch) == 0;
        for (int row = 0; read && *copied != 0xFFFFFFFFu && row < count; ++row) {
            CopyRow(screenRow(top + row), screenRow(top + row), source.w, *copied);
        }
    }
    // The screen's viewport and clip come back with it.
    SDL_SetRenderTarget(_renderer, nullptr);
    return read;
}

int SdlScreenCopy::Copy(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to) {
    return Paint(texture, from, to) ? 0 : SDL_RenderCopy(_renderer, texture, &from, &to);
}

}  // namespace platform
