#pragma once

#include "platform/backend/sdl/SdlRenderDevice.hpp"

#include <functional>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace platform {

// The desktop window: portrait at the design aspect, as tall as fits the desktop,
// resizable (the game's cameras show more of the world instead of letter-boxing), drawn by
// an accelerated renderer with vsync when the system has one, else by the software one.
class SdlWindow {
public:
    // Raises IOError when no window can be opened.
    SdlWindow(const std::string& title, int designWidth, int designHeight);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SdlRenderDevice& Device() { return *_device; }
    bool HasVsync() const { return _vsync; }

    // Hands every waiting event, in order, to `handler` (input goes on to the engine's
    // input sources that way); false once the window was asked to close.
    bool PumpEvents(const std::function<void(const SDL_Event&)>& handler);

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlRenderDevice> _device;
    bool _vsync = false;
};

}  // namespace platform
