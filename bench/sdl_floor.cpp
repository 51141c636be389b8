/*
 * Starts SDL's events, PNG and font support, then drives one frame through a software renderer
 * that draws into a plain memory surface and copies the result back out.
 */
#include "bench/sdl_floor.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <vector>

namespace bench {

bool DrawSdlFloorFrame() {
    constexpr int Width = 640;
    constexpr int Height = 1136;
    // Success differs by library: SDL_InitSubSystem and TTF_Init answer 0, while IMG_Init answers
    // the mask of loaded formats, where 0 means no PNG.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0 || IMG_Init(IMG_INIT_PNG) == 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "SDL cannot start: %s\n", SDL_GetError());
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(renderer, 200, 30, 30, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    const SDL_Rect box{Width / 4, Height / 2 - 20, Width / 2, 40};
    SDL_RenderFillRect(renderer, &box);
    SDL_RenderPresent(renderer);
    std::vector<Uint32> pixels(static_cast<std::size_t>(Width) * Height);
    // The pitch is in bytes: 640 pixels of 4 bytes make rows of 2,560.
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), Width * 4);
    return true;
}

}  // namespace bench
