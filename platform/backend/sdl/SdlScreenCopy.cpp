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
        access != SDL_TEXTUREACCESS_STREAMING || from.x < 0 || from.y < 0 || from.x + from.w > width ||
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
    void* texels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &texels, &pitch) != 0) {
        return false;
    }
    const int sourceX = from.x + painted.x - to.x;
    const int sourceY = from.y + painted.y - to.y;
    for (int row = 0; row < painted.h; ++row) {
        const auto* source = reinterpret_cast<const std::uint32_t*>(
                                 static_cast<const std::uint8_t*>(texels) +
                                 static_cast<std::ptrdiff_t>(sourceY + row) * pitch) +
                             sourceX;
        auto* pixels = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                        static_cast<std::ptrdiff_t>(painted.y + row) *
                                                            surface->pitch) +
                       painted.x;
        if (blend == SDL_BLENDMODE_BLEND) {
            BlendRow(source, pixels, painted.w);
        } else {
            CopyRow(source, pixels, painted.w, *keep);
        }
    }
    SDL_UnlockTexture(texture);
    return true;
}

int SdlScreenCopy::Copy(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to) {
    return Paint(texture, from, to) ? 0 : SDL_RenderCopy(_renderer, texture, &from, &to);
}

}  // namespace platform
