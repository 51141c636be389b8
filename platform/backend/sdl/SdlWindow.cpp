#include "platform/backend/sdl/SdlWindow.hpp"

#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace platform {

namespace {

// Whether the renderer is SDL's GL one over a GL driver that itself rasterises on the CPU
// (Mesa's llvmpipe, softpipe or swrast, where there is no graphics chip): SDL's software
// renderer then draws the same frames at a fraction of the cost (only it knows what lies
// under opaque quads, and it copies axis-aligned quads as rectangles).
bool GlDrawnInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        (std::strcmp(info.name, "opengl") != 0 && std::strcmp(info.name, "opengles2") != 0)) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(GlRenderer) : nullptr;
    if (name == nullptr) {
        return false;
    }
    const std::string driver(reinterpret_cast<const char*>(name));
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer"}) {
        if (driver.find(software) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

SdlWindow::SdlWindow(const std::string& title, Size design, std::optional<Size> size) {
    if (!size) {
        int height = design.height;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
            // Leave room for the title bar.
            height = std::max(320, usable.h * 9 / 10);
        }
        size = Size{height * design.width / design.height, height};
    }
    // What the software renderer draws reaches the window as it is (shared memory with the X
    // server, or the system's own surface), not through a texture that a GL driver, itself
    // perhaps drawing in software, copies again every frame.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    const int width = size->width;
    const int height = size->height;
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (_window == nullptr) {
        throw IOError(std::string("SDL: cannot open a window: ") + SDL_GetError());
    }
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Unless a renderer was asked for by name (SDL_RENDER_DRIVER).
    if (_renderer != nullptr && SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr && GlDrawnInSoftware(_renderer)) {
        Log::Info("SDL: the GL driver draws in software; drawing with SDL's software renderer instead");
        SDL_DestroyRenderer(_renderer);
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (_renderer == nullptr) {
        Log::Warning(std::string("SDL: no accelerated renderer, drawing in software: ") + SDL_GetError());
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (_renderer == nullptr) {
        SDL_DestroyWindow(_window);
        throw IOError(std::string("SDL: cannot make a renderer: ") + SDL_GetError());
    }
    // The screen keeps the pixels it opened with; SDL scales it into a resized window and
    // maps the pointer back.
    int pixelsWide = 0;
    int pixelsHigh = 0;
    if (SDL_GetRendererOutputSize(_renderer, &pixelsWide, &pixelsHigh) == 0 && pixelsWide > 0 && pixelsHigh > 0) {
        SDL_RenderSetLogicalSize(_renderer, pixelsWide, pixelsHigh);
    }
    // The software renderer draws onto the window's surface, which shares its format.
    _device = std::make_unique<SdlRenderDevice>(_renderer, SDL_GetWindowPixelFormat(_window));
    _device->FollowWindow();
}

SdlWindow::Size SdlWindow::WindowSize() const {
    Size size;
    SDL_GetWindowSize(_window, &size.width, &size.height);
    return size;
}

void SdlWindow::Resize(Size size) {
    SDL_SetWindowSize(_window, size.width, size.height);
}

SdlWindow::Area SdlWindow::ScreenArea() const {
    const RectInt area = _device->WindowArea();
    return {area.x, area.y, area.width, area.height};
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
        if (event.type == SDL_RENDER_TARGETS_RESET) {
            _device->NoteReset(SdlRenderDevice::Loss::Targets);
        } else if (event.type == SDL_RENDER_DEVICE_RESET) {
            _device->NoteReset(SdlRenderDevice::Loss::Device);
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            _device->FollowWindow();
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            _device->NoteUncovered();
        }
        _redraw = _redraw || event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET ||
                  (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                                     event.window.event == SDL_WINDOWEVENT_EXPOSED));
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            open = false;
        }
    }
    return open;
}

}  // namespace platform
