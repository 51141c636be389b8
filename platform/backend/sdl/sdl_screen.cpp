/*
 * Answers questions about the space an SDL renderer draws in, read afresh from the renderer on
 * each call, with nothing kept in between. Sizes come in logical units where a logical size is
 * set. The two checks compare the renderer's state with its real output, to tell whether drawing
 * by way of a texture, or straight into a surface, gives the same pixels.
 */
#include "platform/backend/sdl/sdl_screen.hpp"

#include <SDL.h>

namespace platform {

void ScreenSize(SDL_Renderer* renderer, int& w, int& h) {
    SDL_RenderGetLogicalSize(renderer, &w, &h);
    // SDL gives 0 x 0 where no logical size was set.
    if (w <= 0 || h <= 0) {
        SDL_GetRendererOutputSize(renderer, &w, &h);
    }
}

RectInt ScreenArea(SDL_Renderer* renderer) {
    // In the screen's units, which a resized window scales to its pixels; cut to the
    // window's pixels instead, a shrunk window showed only the screen's upper left.
    int w = 0;
    int h = 0;
    ScreenSize(renderer, w, h);
    return {0, 0, w, h};
}

bool CanCopyTargets(SDL_Renderer* renderer) {
    int logicalW = 0;
    int logicalH = 0;
    SDL_RenderGetLogicalSize(renderer, &logicalW, &logicalH);
    int outputW = 0;
    int outputH = 0;
    SDL_GetRendererOutputSize(renderer, &outputW, &outputH);
    // A logical 1280 x 720 on an output of 1280 x 720 passes; on one of 1920 x 1080 it is scaled
    // and fails.
    return (logicalW <= 0 && logicalH <= 0) || (logicalW == outputW && logicalH == outputH);
}

SDL_Surface* StraightSurface(SDL_Renderer* renderer, SDL_Surface* screen) {
    if (SDL_GetRenderTarget(renderer) != nullptr) {
        return nullptr;
    }
    SDL_Surface* surface = screen;
    if (surface == nullptr) {
        // A renderer made for a surface has no window, so without `screen` the answer is none.
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    }
    if (surface == nullptr || surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) {
        return nullptr;
    }
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    // Scale and origin alone would let a smaller viewport in the upper left corner pass, so the
    // sizes must match too.
    const bool oneToOne = scaleX == 1.0f && scaleY == 1.0f && viewport.x == 0 && viewport.y == 0 &&
                          viewport.w == surface->w && viewport.h == surface->h && outputWidth == surface->w &&
                          outputHeight == surface->h;
    return oneToOne ? surface : nullptr;
}

void ApplyClip(SDL_Renderer* renderer, const std::optional<RectInt>& area) {
    if (!area) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const SDL_Rect rect{area->x, area->y, area->width, area->height};
    SDL_RenderSetClipRect(renderer, &rect);
}

}  // namespace platform
