#include "platform/backend/sdl/SdlWindow.hpp"

#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"

#include <SDL.h>

#include <algorithm>

namespace platform {

SdlWindow::SdlWindow(const std::string& title, int designWidth, int designHeight) {
    int height = designHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        // Leave room for the title bar.
        height = std::max(320, usable.h * 9 / 10);
    }
    const int width = height * designWidth / designHeight;
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (_window == nullptr) {
        throw IOError(std::string("SDL: cannot open a window: ") + SDL_GetError());
    }
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (_renderer != nullptr) {
        SDL_RendererInfo info;
        _vsync = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    } else {
        Log::Warning(std::string("SDL: no accelerated renderer, drawing in software: ") + SDL_GetError());
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (_renderer == nullptr) {
        SDL_DestroyWindow(_window);
        throw IOError(std::string("SDL: cannot make a renderer: ") + SDL_GetError());
    }
    _device = std::make_unique<SdlRenderDevice>(_renderer);
}

SdlWindow::~SdlWindow() {
    _device.reset();
    SDL_DestroyRenderer(_renderer);
    SDL_DestroyWindow(_window);
}

bool SdlWindow::PumpEvents(const std::function<void(const SDL_Event&)>& handler) {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handler(event);
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            open = false;
        }
    }
    return open;
}

}  // namespace platform
