#pragma once

#include "platform/render/RenderDevice.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>

struct SDL_Texture;

namespace platform {

class SdlRenderDevice;

// A render device that draws into a target texture of the screen's own SDL renderer: what
// SdlRenderDevice::CreateOffscreen hands out for cameras that draw into textures and for
// image effects. Drawing through the screen's renderer shares the screen's uploads, so a
// texture uploaded once (and its memory copy released) draws here too. After the screen's
// renderer lost its device, the target is made again (blank) when next used. As a target
// of its own goes, the heap's freed memory is given back (TrimHeap): a target goes rarely (a
// kept layer let go as its screen leaves, a new size), and what is made next (the menu's map
// picture, made as the kept layer is let go) would otherwise stand beside its pixels until
// the next trim. Must not outlive the screen device.
class SdlTargetDevice final : public RenderDevice {
public:
    // Raises IOError when SDL cannot make the target texture.
    SdlTargetDevice(SdlRenderDevice& screen, int width, int height);
    // Draws into `target`, a texture of the screen's renderer of that size it does not own
    // (the screen's own copy of a texture: SdlRenderDevice::DrawIntoTexture), until the screen
    // loses its device.
    SdlTargetDevice(SdlRenderDevice& screen, SDL_Texture* target, int width, int height);
    ~SdlTargetDevice() override;
    SdlTargetDevice(const SdlTargetDevice&) = delete;
    SdlTargetDevice& operator=(const SdlTargetDevice&) = delete;

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    void Clear(Color32 color, RectInt area) override;
    void SetClip(std::optional<RectInt> area) override { _clip = area; }
    void Draw(const DrawList& list) override;
    Image ReadPixels(RectInt area) override;
    // Nothing to show: the pixels are read back with ReadPixels.
    void Present() override {}
    std::unique_ptr<RenderDevice> CreateOffscreen(int width, int height) override;
    // From another target of the same screen and of this one's size, pixel for pixel.
    bool CanCopyOffscreen() const override { return true; }
    bool CopyOffscreen(RenderDevice& offscreen, RectInt area) override;

    const SdlRenderDevice& Screen() const { return _screen; }
    // None while SDL cannot make it again after a loss of the device.
    SDL_Texture* Target();
    // The textures drawn into the target since it was last cleared whole: a copy of it
    // shows them, so the screen counts them as in use.
    const std::set<std::uint64_t>& DrawnTextures() const { return _drawnTextures; }

private:
    // Runs `draw` on the screen device with this target and clip in place, and puts the
    // screen's target, clip, fill counts and hidden areas back afterwards (what it filled
    // is counted among the screen's off-screen fill); nothing without a target.
    template <class F>
    void OnTarget(F&& draw);
    // Makes the target, at the device's size.
    void Make();

    SdlRenderDevice& _screen;
    SDL_Texture* _target = nullptr;
    bool _owned = true;
    // The screen's DeviceResets() as the target was made.
    std::uint64_t _madeAt = 0;
    int _width = 0;
    int _height = 0;
    std::optional<RectInt> _clip;
    std::set<std::uint64_t> _drawnTextures;
};

}  // namespace platform
