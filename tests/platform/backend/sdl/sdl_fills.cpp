/*
 * Draws the triangles with SDL's software renderer onto a fresh surface and reads from each
 * pixel's alpha whether it was filled.
 */
#include "tests/platform/backend/sdl/sdl_fills.hpp"

#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace platform {

std::vector<bool> SdlFills(int width, int height, std::span<const RenderVertex> vertices, std::span<const int> indices,
                           std::optional<RectInt> clip) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (clip) {
        const SDL_Rect rect{clip->x, clip->y, clip->width, clip->height};
        SDL_RenderSetClipRect(renderer, &rect);
    }
    // Unblended white writes alpha 255 over the new surface's zeros, so alpha alone tells a filled
    // pixel.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    std::vector<SDL_Vertex> corners;
    for (const RenderVertex& v : vertices) {
        corners.push_back({{v.x, v.y}, {255, 255, 255, 255}, {0.0f, 0.0f}});
    }
    SDL_RenderGeometry(renderer, nullptr, corners.data(), static_cast<int>(corners.size()), indices.data(),
                       static_cast<int>(indices.size()));
    // SDL may hold draws back in a batch; presenting runs them, so the pixels are read only after
    // it.
    SDL_RenderPresent(renderer);
    std::vector<bool> filled(static_cast<std::size_t>(width) * height);
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // RGBA32 keeps alpha in the fourth byte on any byte order, and rows are `pitch` bytes
            // apart, which may be more than width * 4.
            filled[static_cast<std::size_t>(y) * width + x] = pixels[y * surface->pitch + x * 4 + 3] != 0;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return filled;
}

}  // namespace platform
