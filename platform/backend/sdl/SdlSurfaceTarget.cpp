/*
 * Pairs a 32-bit off-screen surface with a software renderer that draws into it, and hands both to
 * an SdlRenderDevice.
 */
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"

#include "platform/io/errors.hpp"

#include <SDL.h>

#include <string>

namespace platform {

SdlSurfaceTarget::SdlSurfaceTarget(int width, int height, std::uint32_t format) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    if (_surface == nullptr) {
        throw IOError(std::string("SDL: cannot make an off-screen surface: ") + SDL_GetError());
    }
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (_renderer == nullptr) {
        // A constructor that throws runs no destructor, so the surface is freed here.
        SDL_FreeSurface(_surface);
        throw IOError(std::string("SDL: cannot make the software renderer: ") + SDL_GetError());
    }
    _device = std::make_unique<SdlRenderDevice>(_renderer, format, _surface);
}

SdlSurfaceTarget::~SdlSurfaceTarget() {
    // Taken down in the reverse order of making: the renderer draws into the surface, so the
    // surface goes last.
    _device.reset();
    SDL_DestroyRenderer(_renderer);
    SDL_FreeSurface(_surface);
}

int SdlSurfaceTarget::Width() const {
    return _surface->w;
}

int SdlSurfaceTarget::Height() const {
    return _surface->h;
}

}  // namespace platform
