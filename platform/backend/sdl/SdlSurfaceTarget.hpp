#pragma once

#include "platform/backend/sdl/SdlRenderDevice.hpp"

#include <cstdint>
#include <memory>

struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

// The headless target: an off-screen RGBA surface drawn by SDL's software renderer. The
// software renderer computes every pixel with the same integer code on every machine, so
// a frame drawn here is the same everywhere (the golden images rely on it). A surface of
// another format (an SDL_PixelFormatEnum of 32 bits) draws as a window of that format does.
// The surface keeps the frame drawn on it as a window's does (SdlRenderDevice::KeptFrame):
// no second whole frame is kept off-screen beside it.
class SdlSurfaceTarget {
public:
    // Raises IOError when SDL cannot make the surface or its renderer.
    SdlSurfaceTarget(int width, int height, std::uint32_t format = SdlRenderDevice::RGBA32);
    ~SdlSurfaceTarget();
    SdlSurfaceTarget(const SdlSurfaceTarget&) = delete;
    SdlSurfaceTarget& operator=(const SdlSurfaceTarget&) = delete;

    SdlRenderDevice& Device() { return *_device; }
    int Width() const;
    int Height() const;

private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlRenderDevice> _device;
};

}  // namespace platform
