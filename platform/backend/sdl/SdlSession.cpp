/*
 * Counts live sessions so that the first starts the image and font libraries and installs the PNG
 * encoder, and the last undoes this; each holds its own SDL subsystems.
 */
#include "platform/backend/sdl/SdlSession.hpp"

#include "platform/backend/sdl/png_files.hpp"
#include "platform/io/errors.hpp"
#include "platform/sprites/image_codec.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

namespace platform {

SdlSession::SdlSession(Video video)
    : _subsystems(video == Video::On ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : SDL_INIT_EVENTS) {
    if (SDL_InitSubSystem(_subsystems) != 0) {
        throw IOError(std::string("SDL: cannot start: ") + SDL_GetError());
    }
    if (s_users++ > 0) {
        return;
    }
    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) {
        // A constructor that throws gets no destructor call, so what was started is undone here,
        // the count included.
        IMG_Quit();
        SDL_QuitSubSystem(_subsystems);
        --s_users;
        throw IOError(std::string("SDL_ttf: cannot start: ") + TTF_GetError());
    }
    SetPngEncoder(EncodePngBytes);
}

SdlSession::~SdlSession() {
    SDL_QuitSubSystem(_subsystems);
    if (--s_users > 0) {
        return;
    }
    SetPngEncoder({});
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

bool SdlSession::TakeQuit() {
    SDL_PumpEvents();
    SDL_Event quit;
    // Removes at most one quit; other events stay queued.
    return SDL_PeepEvents(&quit, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) > 0;
}

}  // namespace platform
