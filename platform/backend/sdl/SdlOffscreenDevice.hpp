#pragma once

#include "platform/backend/sdl/SdlSurfaceTarget.hpp"

namespace platform {

// A render device that owns its off-screen surface: what SdlRenderDevice::CreateOffscreen
// hands out for cameras that draw into textures.
class SdlOffscreenDevice final : public RenderDevice {
public:
    // Raises IOError when SDL cannot make the surface.
    SdlOffscreenDevice(int width, int height) : _target(width, height) {}

    int Width() const override { return _target.Width(); }
    int Height() const override { return _target.Height(); }
    void Clear(Color32 color, RectInt area) override { _target.Device().Clear(color, area); }
    void SetClip(std::optional<RectInt> area) override { _target.Device().SetClip(area); }
    void Draw(const DrawList& list) override { _target.Device().Draw(list); }
    Image ReadPixels(RectInt area) override { return _target.Device().ReadPixels(area); }
    void Present() override { _target.Device().Present(); }
    std::unique_ptr<RenderDevice> CreateOffscreen(int width, int height) override {
        return _target.Device().CreateOffscreen(width, height);
    }

private:
    SdlSurfaceTarget _target;
};

}  // namespace platform
