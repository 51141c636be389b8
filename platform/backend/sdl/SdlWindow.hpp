#pragma once

#include "platform/backend/sdl/SdlRenderDevice.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace platform {

// The desktop window: at the size asked for, else portrait at the design aspect as tall as
// fits the desktop; drawn by an accelerated renderer with vsync when the system has one,
// else by the software one. The screen the game lays out keeps the shape and the pixel
// size the window opened with: a window resized later shows that screen, drawn at its own
// size, scaled to fit, with bars on the sides left over (pointer positions are mapped back
// onto it).
class SdlWindow {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };

    // `size` empty: the design aspect, as tall as fits. Raises IOError when no window can be
    // opened.
    SdlWindow(const std::string& title, Size design, std::optional<Size> size);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SdlRenderDevice& Device() { return *_device; }
    // The SDL window itself (its surface shows what the software renderer presented).
    SDL_Window* Handle() const { return _window; }

    // The window's size in window points, and a request to change it (the system may
    // refuse or change it later).
    Size WindowSize() const;
    void Resize(Size size);
    // Where the screen is drawn inside the window, in the units of its size: scaled to fit,
    // centred.
    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    Area ScreenArea() const;

    // Hands every waiting event, in order, to `handler` (input goes on to the engine's
    // input sources that way); false once the window was asked to close. A reset of the
    // renderer's targets or textures is noted on the device (RenderDevice::Resets).
    bool PumpEvents(const std::function<void(const SDL_Event&)>& handler);
    // Whether the events pumped since the last call took the window's picture away (a
    // resize, the window uncovered, a reset of the renderer): the system keeps no picture
    // of a still screen, so the next frame is to be drawn whether or not it changed.
    bool TakeRedraw() { return std::exchange(_redraw, false); }

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlRenderDevice> _device;
    bool _redraw = false;
};

}  // namespace platform
