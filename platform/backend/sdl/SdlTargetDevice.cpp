/*
 * Draws into a texture by borrowing the screen's device: drawing and reading go through OnTarget,
 * which points the shared SDL renderer at the target, runs the same call on the screen and puts
 * its state back. Target() comes first on that path and compares the screen's reset count with the
 * one noted at making, so a texture lost with its device is not drawn into. Draw and CopyOffscreen
 * gather the ids of the textures the target shows.
 */
#include "platform/backend/sdl/SdlTargetDevice.hpp"

#include "platform/backend/sdl/SdlRenderDevice.hpp"
#include "platform/backend/sdl/trim_heap.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Texture.hpp"

#include <SDL.h>

#include <string>
#include <utility>
#include <vector>

namespace platform {

SdlTargetDevice::SdlTargetDevice(SdlRenderDevice& screen, int width, int height)
    : _screen(screen), _width(width), _height(height) {
    Make();
    if (_target == nullptr) {
        throw IOError(std::string("SDL: cannot make an off-screen target: ") + SDL_GetError());
    }
}

SdlTargetDevice::SdlTargetDevice(SdlRenderDevice& screen, SDL_Texture* target, int width, int height)
    : _screen(screen), _target(target), _owned(false), _madeAt(screen.DeviceResets()), _width(width), _height(height) {}

SdlTargetDevice::~SdlTargetDevice() {
    // A borrowed texture belongs to the screen's upload and is left alone.
    if (_owned) {
        SDL_DestroyTexture(_target);
        TrimHeap();
    }
}

void SdlTargetDevice::Make() {
    _target =
        SDL_CreateTexture(_screen._renderer, _screen._uploads.Format(), SDL_TEXTUREACCESS_TARGET, _width, _height);
    // Noted even when SDL made nothing, so Target() tries again once per loss of the device, not
    // at each draw.
    _madeAt = _screen.DeviceResets();
}

SDL_Texture* SdlTargetDevice::Target() {
    // _madeAt is not renewed here, so a borrowed target stays null from the first loss on.
    if (!_owned && _madeAt != _screen.DeviceResets()) {
        // It went with the device and its upload.
        _target = nullptr;
    }
    if (_owned && _madeAt != _screen.DeviceResets()) {
        // The texture went with the device: only its handle is left to let go.
        SDL_DestroyTexture(_target);
        Make();
        if (_target == nullptr) {
            Log::Error(std::string("SDL: cannot make an off-screen target again: ") + SDL_GetError());
        }
        _drawnTextures.clear();
    }
    return _target;
}

template <class F>
void SdlTargetDevice::OnTarget(F&& draw) {
    if (Target() == nullptr) {
        return;
    }
    SDL_Renderer* renderer = _screen._renderer;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    const std::optional<RectInt> screenClip = _screen._clip;
    // The counts start afresh so that what `draw` adds can be told apart: with 1000 pixels counted
    // on the screen and 200 drawn here, the off-screen count grows by 200 and the screen's goes
    // back to 1000.
    const SdlRenderDevice::Fill screenFill = std::exchange(_screen._fill, {});
    // What the screen's later drawing hides is no business of this target's.
    std::vector<RectInt> screenHidden = std::exchange(_screen._hidden, {});
    SDL_SetRenderTarget(renderer, _target);
    // SDL changes its clip with the render target, so the clip is set after each switch, not
    // before.
    _screen.SetClip(_clip);
    draw(_screen);
    SDL_SetRenderTarget(renderer, previous);
    _screen.SetClip(screenClip);
    SdlRenderDevice::Fill& offscreen = _screen._offscreenFill;
    offscreen.copies += _screen._fill.copies;
    offscreen.prepared += _screen._fill.prepared;
    offscreen.triangles += _screen._fill.triangles;
    offscreen.pixels += _screen._fill.pixels;
    _screen._fill = screenFill;
    _screen._hidden = std::move(screenHidden);
}

void SdlTargetDevice::Clear(Color32 color, RectInt area) {
    OnTarget([&](SdlRenderDevice& device) { device.Clear(color, area); });
    // Only an area that covers the whole target empties the set: on 256x128, {-4, 0, 300, 128}
    // does (-4 + 300 = 296), while {0, 0, 256, 127} does not.
    if (area.x <= 0 && area.y <= 0 && area.x + area.width >= _width && area.y + area.height >= _height) {
        _drawnTextures.clear();
    }
}

void SdlTargetDevice::Draw(const DrawList& list) {
    OnTarget([&](SdlRenderDevice& device) { device.Draw(list); });
    for (const DrawBatch& batch : list.Batches()) {
        if (batch.texture != nullptr) {
            _drawnTextures.insert(batch.texture->InstanceId());
        }
    }
}

Image SdlTargetDevice::ReadPixels(RectInt area) {
    // Stays empty when there is no target to read.
    Image pixels;
    OnTarget([&](SdlRenderDevice& device) { pixels = device.ReadPixels(area); });
    return pixels;
}

bool SdlTargetDevice::CopyOffscreen(RenderDevice& offscreen, RectInt area) {
    bool copied = false;
    OnTarget([&](SdlRenderDevice& device) { copied = device.CopyOffscreen(offscreen, area); });
    // A copy of this target shows what the other one holds.
    if (const auto* from = dynamic_cast<const SdlTargetDevice*>(&offscreen); copied && from != nullptr) {
        _drawnTextures.insert(from->DrawnTextures().begin(), from->DrawnTextures().end());
    }
    return copied;
}

std::unique_ptr<RenderDevice> SdlTargetDevice::CreateOffscreen(int width, int height) {
    // Made from the screen, so the new target does not depend on this one.
    return _screen.CreateOffscreen(width, height);
}

}  // namespace platform
