#include "platform/backend/sdl/SdlRenderDevice.hpp"

#include "platform/backend/sdl/SdlTargetDevice.hpp"
#include "platform/backend/sdl/clipped_drawing.hpp"
#include "platform/backend/sdl/sdl_screen.hpp"
#include "platform/backend/sdl/texel_format.hpp"
#include "platform/io/Log.hpp"
#include "platform/render/DamageArea.hpp"
#include "platform/render/DrawList.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <set>
#include <string>
#include <vector>

namespace platform {

// The device hands our vertices to SDL as they are.
static_assert(sizeof(RenderVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(RenderVertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(RenderVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(RenderVertex, u) == offsetof(SDL_Vertex, tex_coord));

const std::uint32_t SdlRenderDevice::RGBA32 = SDL_PIXELFORMAT_RGBA32;

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, std::uint32_t screenFormat, SDL_Surface* screen)
    : _renderer(renderer), _software([renderer] {
          SDL_RendererInfo info{};
          return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
      }()),
      _uploads(renderer, _software, _software ? DrawingFormat(screenFormat) : RGBA32), _drawing(renderer, _clip, _visible, _fill, _uploads, screen) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderDevice::~SdlRenderDevice() {
    if (_picture != nullptr) {
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_DestroyTexture(_picture);
    }
}

int SdlRenderDevice::Width() const {
    int w = 0;
    int h = 0;
    ScreenSize(_renderer, w, h);
    return w;
}

int SdlRenderDevice::Height() const {
    int w = 0;
    int h = 0;
    ScreenSize(_renderer, w, h);
    return h;
}

void SdlRenderDevice::Clear(Color32 color, RectInt area) {
    SDL_Rect clip;
    const SDL_bool clipped = SDL_RenderIsClipEnabled(_renderer);
    SDL_RenderGetClipRect(_renderer, &clip);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    const SDL_Rect rect{area.x, area.y, area.width, area.height};
    SDL_RenderFillRect(_renderer, &rect);
    NoteShown(Intersection(area, Screen()));
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(_renderer, clipped ? &clip : nullptr);
}

void SdlRenderDevice::SetClip(std::optional<RectInt> area) {
    _clip = area;
    ApplyClip(_renderer, _clip);
}

RectInt SdlRenderDevice::ClipMustHold(const DrawList& list, int item, RectInt clip) const {
    if (!_software) {
        // A GL renderer cuts by its scissor test, fragment by fragment: what a clip holds is
        // painted as without it. (Frames are drawn in part only through the window's
        // picture, see CanCopyOffscreen.)
        return {};
    }
    return SoftwareClipMustHold(list, item, clip, Screen(), [&](const AxisQuad& quad, const Texture& texture) {
        const SdlUploads::Upload* upload = _uploads.Current(texture);
        return upload != nullptr && _drawing.Quads().CopyAlikeClipped(quad, *upload);
    });
}

bool SdlRenderDevice::Plans() {
    _visible = Visible();
    return _software && !_visible.Empty();
}

std::vector<RectInt> SdlRenderDevice::Occluders(const DrawList& list) {
    return Plans() ? _drawing.Occluders(list) : std::vector<RectInt>{};
}

std::vector<RenderDevice::ItemCover> SdlRenderDevice::ItemOccluders(const DrawList& list) {
    return Plans() ? _drawing.ItemOccluders(list) : std::vector<ItemCover>{};
}

void SdlRenderDevice::Draw(const DrawList& list) {
    _visible = Visible();
    NoteShown(_visible);
    if (_software) {
        _drawing.Draw(list, _hidden);
        return;
    }
    for (const DrawBatch& batch : list.Batches()) {
        const SdlUploads::Upload* upload = batch.texture != nullptr ? _uploads.Prepare(*batch.texture) : nullptr;
        if (batch.texture != nullptr && upload == nullptr) {
            continue;
        }
        const int failed =
            SDL_RenderGeometry(_renderer, upload != nullptr ? upload->texture : nullptr,
                               reinterpret_cast<const SDL_Vertex*>(list.Vertices().data()),
                               static_cast<int>(list.Vertices().size()), list.Indices().data() + batch.firstIndex,
                               batch.indexCount);
        if (failed != 0) {
            Log::Error(std::string("SDL renderer: drawing failed: ") + SDL_GetError());
        }
    }
}

RectInt SdlRenderDevice::Screen() const {
    return ScreenArea(_renderer);
}

RectInt SdlRenderDevice::Visible() const {
    const RectInt screen = Screen();
    const int w = screen.width;
    const int h = screen.height;
    if (!_clip) {
        return screen;
    }
    const int left = std::clamp(_clip->x, 0, w);
    const int top = std::clamp(_clip->y, 0, h);
    const int right = std::clamp(_clip->x + _clip->width, left, w);
    const int bottom = std::clamp(_clip->y + _clip->height, top, h);
    return {left, top, right - left, bottom - top};
}

Image SdlRenderDevice::ReadPixels(RectInt area) {
    _drawing.Copies().NoteRead();
    const int left = std::clamp(area.x, 0, Width());
    const int top = std::clamp(area.y, 0, Height());
    const int right = std::clamp(area.x + area.width, left, Width());
    const int bottom = std::clamp(area.y + area.height, top, Height());
    Image image(right - left, bottom - top);
    if (image.Empty()) {
        return image;
    }
    const SDL_Rect rect{left, top, image.Width(), image.Height()};
    if (SDL_RenderReadPixels(_renderer, &rect, SDL_PIXELFORMAT_RGBA32, image.Data(), image.Width() * 4) !=
        0) {
        Log::Error(std::string("SDL renderer: reading pixels failed: ") + SDL_GetError());
    }
    return image;
}

std::unique_ptr<RenderDevice> SdlRenderDevice::CreateOffscreen(int width, int height) {
    try {
        return std::make_unique<SdlTargetDevice>(*this, width, height);
    } catch (const std::exception& error) {
        Log::Exception(error);
        return nullptr;
    }
}

std::unique_ptr<RenderDevice> SdlRenderDevice::DrawIntoTexture(const Texture& texture, bool opaque) {
    const SdlUploads::Upload* upload = _uploads.DrawInto(texture, opaque);
    return upload != nullptr ? std::make_unique<SdlTargetDevice>(*this, upload->texture, upload->width, upload->height)
                             : nullptr;
}

std::vector<SdlRenderDevice::UploadedTexture> SdlRenderDevice::UploadedTextures() const {
    std::vector<UploadedTexture> uploaded;
    _uploads.ForEach([&](const SdlUploads::Upload& upload) {
        uploaded.push_back({upload.name, upload.width, upload.height, upload.used, upload.used || upload.copied,
                            static_cast<bool>(upload.arriving)});
    });
    return uploaded;
}

void SdlRenderDevice::ResetFill() {
    _fill = {};
    _offscreenFill = {};
    _uploads.ResetUsed();
}

bool SdlRenderDevice::CanCopyOffscreen() const {
    // A GL renderer rasterises a window upside down from its targets, so that edges through
    // pixel centres and texels taken at their borders fall otherwise there: only a window
    // drawn through its picture is drawn as its targets are.
    const bool likeTargets = _software || _picture != nullptr || SDL_RenderGetWindow(_renderer) == nullptr;
    return likeTargets && CanCopyTargets(_renderer);
}

bool SdlRenderDevice::CopyOffscreen(RenderDevice& offscreen, RectInt area) {
    auto* target = dynamic_cast<SdlTargetDevice*>(&offscreen);
    if (target == nullptr || &target->Screen() != this || target->Width() != Width() ||
        target->Height() != Height() || !CanCopyOffscreen()) {
        return false;
    }
    SDL_Texture* kept = target->Target();
    if (kept == nullptr) {
        return false;
    }
    SDL_SetTextureBlendMode(kept, SDL_BLENDMODE_NONE);
    const SDL_Rect rect{area.x, area.y, area.width, area.height};
    if ((_software ? _drawing.Screen().Copy(kept, rect, rect) : SDL_RenderCopy(_renderer, kept, &rect, &rect)) != 0) {
        return false;
    }
    // What the copy shows is in use as much as what is drawn afresh: a screen kept still
    // for a while must not see its atlases unloaded under it.
    _uploads.NoteShown(target->DrawnTextures());
    // Within the clip, which the caller sets to the area.
    const RectInt copied = Visible();
    NoteShown(copied);
    ++_fill.copies;
    _fill.pixels += static_cast<double>(copied.width) * copied.height;
    return true;
}

void SdlRenderDevice::NoteReset(Loss loss) {
    ++_resets;
    ++_framesLost;
    _showWhole = true;
    // They are targets: their pixels went with the others'.
    _drawing.Copies().Forget([](std::uint64_t) { return true; });
    if (loss != Loss::Device) {
        return;
    }
    ++_deviceResets;
    _uploads.LoseDevice();
    if (_picture != nullptr) {
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_DestroyTexture(_picture);
        _picture = nullptr;
        FollowWindow();
    }
}

template <class F>
void SdlRenderDevice::OnWindow(F&& read) {
    if (_picture != nullptr) {
        SDL_SetRenderTarget(_renderer, nullptr);
    }
    read();
    if (_picture != nullptr) {
        SDL_SetRenderTarget(_renderer, _picture);
        SetClip(_clip);
    }
}

void SdlRenderDevice::FollowWindow() {
    if (SDL_RenderGetWindow(_renderer) == nullptr) {
        return;
    }
    // SDL's software renderer lets the window's surface go with its size and draws on the
    // one made for the new size; a picture of another size is made anew.
    ++_framesLost;
    _showWhole = true;
    int width = 0;
    int height = 0;
    OnWindow([&] {
        ScreenSize(_renderer, width, height);
        _scaled = !CanCopyTargets(_renderer);
    });
    const bool picture = _scaled || !_software;
    int pictureWidth = 0;
    int pictureHeight = 0;
    if (_picture != nullptr) {
        SDL_QueryTexture(_picture, nullptr, nullptr, &pictureWidth, &pictureHeight);
    }
    if (picture != (_picture != nullptr) || (picture && (pictureWidth != width || pictureHeight != height))) {
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_DestroyTexture(_picture);
        _picture =
            picture ? SDL_CreateTexture(_renderer, _uploads.Format(), SDL_TEXTUREACCESS_TARGET, width, height)
                    : nullptr;
        if (_picture != nullptr) {
            SDL_SetTextureBlendMode(_picture, SDL_BLENDMODE_NONE);
            SDL_SetRenderTarget(_renderer, _picture);
        } else if (picture) {
            // Drawn straight onto the window, which SDL scales piece by piece; a GL window's
            // frames are then drawn whole (CanCopyOffscreen).
            Log::Error(std::string("SDL renderer: cannot make the picture the window is drawn through: ") +
                       SDL_GetError());
        }
    }
    if (_picture != nullptr) {
        // Copied texel for texel onto a window of its size.
        SDL_SetTextureScaleMode(_picture, _scaled ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    SetClip(_clip);
}

RectInt SdlRenderDevice::WindowArea() {
    RectInt area;
    OnWindow([&] {
        // From SDL's own mapping: the viewport it reports is cut to whole screen units, a
        // pixel off where the window scales the screen by a fraction.
        int width = 0;
        int height = 0;
        ScreenSize(_renderer, width, height);
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        SDL_RenderLogicalToWindow(_renderer, 0.0f, 0.0f, &left, &top);
        SDL_RenderLogicalToWindow(_renderer, static_cast<float>(width), static_cast<float>(height), &right, &bottom);
        area = {left, top, right - left, bottom - top};
    });
    return area;
}

void SdlRenderDevice::Present() {
    OnWindow([&] {
        if (_picture != nullptr) {
            if (_scaled) {
                // The bars beside the picture, which the copy leaves.
                SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
                SDL_RenderClear(_renderer);
            }
            if (SDL_RenderCopy(_renderer, _picture, nullptr, nullptr) != 0) {
                Log::Error(std::string("SDL renderer: showing the window's picture failed: ") + SDL_GetError());
            }
        }
        SDL_Window* window = SDL_RenderGetWindow(_renderer);
        if (window != nullptr && _software && _picture == nullptr && !_scaled && !_showWhole) {
            ShowDrawn(window);
        } else {
            SDL_RenderPresent(_renderer);
        }
    });
    _drawn.clear();
    _showWhole = false;
    _drawing.Copies().EndFrame();
    _drawing.EndFrame();
    // Instance ids start at 1: 0 stands for untextured triangles kept as a copy.
    _drawing.Copies().Forget([&](std::uint64_t id) { return id != 0 && _uploads.Gone(id); });
    _uploads.EndFrame();
}

std::optional<std::uint64_t> SdlRenderDevice::KeptFrame() const {
    if (!_software || !CanCopyOffscreen()) {
        return std::nullopt;
    }
    return _framesLost;
}

void SdlRenderDevice::NoteShown(RectInt area) {
    // Into an off-screen target the renderer draws through this device too.
    if (_showWhole || area.Empty() || SDL_RenderGetWindow(_renderer) == nullptr ||
        SDL_GetRenderTarget(_renderer) != _picture) {
        return;
    }
    if (Holds(area, Screen())) {
        _showWhole = true;
        _drawn.clear();
        return;
    }
    if (std::none_of(_drawn.begin(), _drawn.end(), [&](const RectInt& drawn) { return Holds(drawn, area); })) {
        _drawn.push_back(area);
    }
}

void SdlRenderDevice::ShowDrawn(SDL_Window* window) {
    if (_drawn.empty()) {
        return;
    }
    // The drawing SDL queued lands on the surface before it is shown.
    SDL_RenderFlush(_renderer);
    std::vector<SDL_Rect> rects;
    rects.reserve(_drawn.size());
    for (const RectInt& area : _drawn) {
        rects.push_back({area.x, area.y, area.width, area.height});
    }
    if (SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size())) != 0) {
        Log::Error(std::string("SDL renderer: showing the window's surface failed: ") + SDL_GetError());
    }
}

void SdlRenderDevice::UnloadUnusedBut(const std::set<std::uint64_t>& keep, bool sparingLastFrame) {
    _uploads.UnloadUnusedBut(keep, sparingLastFrame);
}

void SdlRenderDevice::InView(const Texture& texture) {
    _uploads.InView(texture);
}

}  // namespace platform
