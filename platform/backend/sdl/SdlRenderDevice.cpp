#include "platform/backend/sdl/SdlRenderDevice.hpp"

#include "platform/backend/sdl/SdlOffscreenDevice.hpp"
#include "platform/backend/sdl/software_triangles.hpp"
#include "platform/io/Log.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Texture.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <exception>
#include <span>

namespace platform {

// The device hands our vertices to SDL as they are.
static_assert(sizeof(RenderVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(RenderVertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(RenderVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(RenderVertex, u) == offsetof(SDL_Vertex, tex_coord));

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer) : _renderer(renderer) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    _software = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderDevice::~SdlRenderDevice() {
    for (auto& [id, upload] : _textures) {
        SDL_DestroyTexture(upload.texture);
    }
}

int SdlRenderDevice::Width() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w;
}

int SdlRenderDevice::Height() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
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
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(_renderer, clipped ? &clip : nullptr);
}

void SdlRenderDevice::SetClip(std::optional<RectInt> area) {
    if (!area) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const SDL_Rect rect{area->x, area->y, area->width, area->height};
    SDL_RenderSetClipRect(_renderer, &rect);
}

SDL_Texture* SdlRenderDevice::Prepare(const Texture& texture) {
    if (!texture.IsAlive() || texture.Width() == 0 || texture.Height() == 0) {
        return nullptr;
    }
    Upload& upload = _textures[texture.InstanceId()];
    if (upload.texture != nullptr && upload.version == texture.Version()) {
        return upload.texture;
    }
    int w = 0;
    int h = 0;
    if (upload.texture != nullptr) {
        SDL_QueryTexture(upload.texture, nullptr, nullptr, &w, &h);
    }
    if (upload.texture == nullptr || w != texture.Width() || h != texture.Height()) {
        SDL_DestroyTexture(upload.texture);
        upload.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           texture.Width(), texture.Height());
        if (upload.texture == nullptr) {
            Log::Error(std::string("SDL renderer: cannot create a texture: ") + SDL_GetError());
            _textures.erase(texture.InstanceId());
            return nullptr;
        }
        SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureScaleMode(upload.texture, texture.FilterMode() == FilterMode::Point ? SDL_ScaleModeNearest
                                                                                      : SDL_ScaleModeLinear);
    SDL_UpdateTexture(upload.texture, nullptr, texture.Pixels().Data(), texture.Width() * 4);
    upload.version = texture.Version();
    upload.life = texture.Life();
    return upload.texture;
}

void SdlRenderDevice::Draw(const DrawList& list) {
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.Vertices().data());
    const int vertexCount = static_cast<int>(list.Vertices().size());
    for (const DrawBatch& batch : list.Batches()) {
        SDL_Texture* texture = batch.texture != nullptr ? Prepare(*batch.texture) : nullptr;
        const std::span<const int> indices(list.Indices().data() + batch.firstIndex,
                                           static_cast<std::size_t>(batch.indexCount));
        _pieces.clear();
        _pieceIndices.clear();
        const bool cut = _software && texture != nullptr &&
                         SplitForSoftwareRaster(list.Vertices(), indices, batch.texture->Width(),
                                                batch.texture->Height(), _pieces, _pieceIndices);
        const int failed =
            cut ? SDL_RenderGeometry(_renderer, texture, reinterpret_cast<const SDL_Vertex*>(_pieces.data()),
                                     static_cast<int>(_pieces.size()), _pieceIndices.data(),
                                     static_cast<int>(_pieceIndices.size()))
                : SDL_RenderGeometry(_renderer, texture, vertices, vertexCount, indices.data(), batch.indexCount);
        if (failed != 0) {
            Log::Error(std::string("SDL renderer: drawing failed: ") + SDL_GetError());
        }
    }
}

Image SdlRenderDevice::ReadPixels(RectInt area) {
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
        return std::make_unique<SdlOffscreenDevice>(width, height);
    } catch (const std::exception& error) {
        Log::Exception(error);
        return nullptr;
    }
}

void SdlRenderDevice::Present() {
    SDL_RenderPresent(_renderer);
    ReleaseGone();
}

void SdlRenderDevice::ReleaseGone() {
    std::erase_if(_textures, [](auto& entry) {
        if (entry.second.life && entry.second.life->alive) {
            return false;
        }
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

}  // namespace platform
