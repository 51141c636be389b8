#include "platform/backend/sdl/SdlRenderDevice.hpp"

#include "platform/backend/sdl/SdlTargetDevice.hpp"
#include "platform/backend/sdl/software_quads.hpp"
#include "platform/backend/sdl/software_triangles.hpp"
#include "platform/io/Log.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Texture.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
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

namespace {

// The screen's size: the logical size a window keeps through resizes, else the output's.
void ScreenSize(SDL_Renderer* renderer, int& w, int& h) {
    SDL_RenderGetLogicalSize(renderer, &w, &h);
    if (w <= 0 || h <= 0) {
        SDL_GetRendererOutputSize(renderer, &w, &h);
    }
}

}  // namespace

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
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(_renderer, clipped ? &clip : nullptr);
}

void SdlRenderDevice::SetClip(std::optional<RectInt> area) {
    _clip = area;
    if (!area) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const SDL_Rect rect{area->x, area->y, area->width, area->height};
    SDL_RenderSetClipRect(_renderer, &rect);
}

SdlRenderDevice::Upload* SdlRenderDevice::Prepare(const Texture& texture) {
    if (!texture.IsAlive() || texture.Width() == 0 || texture.Height() == 0) {
        return nullptr;
    }
    Upload& upload = _textures[texture.InstanceId()];
    if (upload.texture != nullptr && upload.version == texture.Version()) {
        return &upload;
    }
    if (upload.texture == nullptr || upload.width != texture.Width() || upload.height != texture.Height()) {
        SDL_DestroyTexture(upload.texture);
        upload.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           texture.Width(), texture.Height());
        if (upload.texture == nullptr) {
            Log::Error(std::string("SDL renderer: cannot create a texture: ") + SDL_GetError());
            _textures.erase(texture.InstanceId());
            return nullptr;
        }
        upload.width = texture.Width();
        upload.height = texture.Height();
        SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureScaleMode(upload.texture, texture.FilterMode() == FilterMode::Point ? SDL_ScaleModeNearest
                                                                                      : SDL_ScaleModeLinear);
    // A texture whose memory copy was released after its upload changed only its filter.
    if (!texture.Released()) {
        SDL_UpdateTexture(upload.texture, nullptr, texture.Pixels().Data(), texture.Width() * 4);
        if (_software) {
            upload.opaque = OpaqueBlocks(texture.Pixels());
        }
        texture.ReleaseUnlessReadable();
    }
    upload.version = texture.Version();
    upload.life = texture.Life();
    return &upload;
}

std::optional<std::size_t> SdlRenderDevice::CoverIndex(const DrawList& list) {
    if (!_software) {
        return std::nullopt;
    }
    _visible = Visible();
    if (_visible.Empty()) {
        return std::nullopt;
    }
    const double visibleArea = static_cast<double>(_visible.width) * _visible.height;
    const auto& vertices = list.Vertices();
    const auto& indices = list.Indices();
    const auto& batches = list.Batches();
    const auto vertex = [&](int i) -> const RenderVertex& {
        return vertices[static_cast<std::size_t>(indices[static_cast<std::size_t>(i)])];
    };
    for (auto batch = batches.rbegin(); batch != batches.rend(); ++batch) {
        for (int i = batch->firstIndex + batch->indexCount - 6; i >= batch->firstIndex; i -= 3) {
            const RenderVertex& a = vertex(i);
            const RenderVertex& b = vertex(i + 1);
            const RenderVertex& c = vertex(i + 2);
            // A cover's triangles each hold half of the visible area at least.
            const double doubled = std::abs((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                                            (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x));
            if (doubled < visibleArea || a.color.a != 255) {
                continue;
            }
            const auto quad = FindAxisQuad(a, b, c, vertex(i + 3), vertex(i + 4), vertex(i + 5));
            const Upload* upload = quad && batch->texture != nullptr ? Prepare(*batch->texture) : nullptr;
            if (!quad || (batch->texture != nullptr && upload == nullptr)) {
                continue;
            }
            const auto copy = CutAxisQuad(*quad, _visible, upload != nullptr ? upload->width : 0,
                                          upload != nullptr ? upload->height : 0);
            if (copy && copy->destination == _visible &&
                (upload == nullptr || upload->opaque.Opaque(copy->source))) {
                return static_cast<std::size_t>(i);
            }
        }
    }
    return std::nullopt;
}

void SdlRenderDevice::Draw(const DrawList& list) {
    const std::size_t from = CoverIndex(list).value_or(0);
    _visible = Visible();
    for (const DrawBatch& batch : list.Batches()) {
        if (static_cast<std::size_t>(batch.firstIndex + batch.indexCount) <= from) {
            continue;
        }
        const Upload* upload = batch.texture != nullptr ? Prepare(*batch.texture) : nullptr;
        if (batch.texture != nullptr && upload == nullptr) {
            continue;
        }
        if (_software) {
            DrawSoftware(list, batch, from, upload);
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

void SdlRenderDevice::DrawSoftware(const DrawList& list, const DrawBatch& batch, std::size_t from,
                                   const Upload* upload) {
    // What a cover hides is left out.
    const std::size_t skipped = from > static_cast<std::size_t>(batch.firstIndex)
                                    ? from - static_cast<std::size_t>(batch.firstIndex)
                                    : 0;
    const std::span<const int> indices(list.Indices().data() + batch.firstIndex + skipped,
                                       static_cast<std::size_t>(batch.indexCount) - skipped);
    const auto& vertices = list.Vertices();
    const auto at = [&](std::size_t i) -> const RenderVertex& {
        return vertices[static_cast<std::size_t>(indices[i])];
    };
    std::size_t run = 0;
    std::size_t i = 0;
    while (i + 2 < indices.size()) {
        const auto quad = i + 5 < indices.size()
                              ? FindAxisQuad(at(i), at(i + 1), at(i + 2), at(i + 3), at(i + 4), at(i + 5))
                              : std::nullopt;
        if (!quad) {
            i += 3;
            continue;
        }
        DrawTriangles(list, indices.subspan(run, i - run), upload);
        DrawQuad(*quad, upload);
        i += 6;
        run = i;
    }
    DrawTriangles(list, indices.subspan(run), upload);
}

void SdlRenderDevice::DrawTriangles(const DrawList& list, std::span<const int> indices, const Upload* upload) {
    if (indices.size() < 3) {
        return;
    }
    CountFill(list, indices);
    _pieces.clear();
    _pieceIndices.clear();
    const bool cut = upload != nullptr && SplitForSoftwareRaster(list.Vertices(), indices, upload->width,
                                                                 upload->height, _pieces, _pieceIndices);
    SDL_Texture* texture = upload != nullptr ? upload->texture : nullptr;
    const int failed =
        cut ? SDL_RenderGeometry(_renderer, texture, reinterpret_cast<const SDL_Vertex*>(_pieces.data()),
                                 static_cast<int>(_pieces.size()), _pieceIndices.data(),
                                 static_cast<int>(_pieceIndices.size()))
            : SDL_RenderGeometry(_renderer, texture, reinterpret_cast<const SDL_Vertex*>(list.Vertices().data()),
                                 static_cast<int>(list.Vertices().size()), indices.data(),
                                 static_cast<int>(indices.size()));
    if (failed != 0) {
        Log::Error(std::string("SDL renderer: drawing failed: ") + SDL_GetError());
    }
}

void SdlRenderDevice::CountFill(const DrawList& list, std::span<const int> indices) {
    const RectInt& visible = _visible;
    const auto& vertices = list.Vertices();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const RenderVertex& a = vertices[static_cast<std::size_t>(indices[i])];
        const RenderVertex& b = vertices[static_cast<std::size_t>(indices[i + 1])];
        const RenderVertex& c = vertices[static_cast<std::size_t>(indices[i + 2])];
        const double area = std::abs((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                                     (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x)) *
                            0.5;
        const double left = std::max<double>(std::min({a.x, b.x, c.x}), visible.x);
        const double right = std::min<double>(std::max({a.x, b.x, c.x}), visible.x + visible.width);
        const double top = std::max<double>(std::min({a.y, b.y, c.y}), visible.y);
        const double bottom = std::min<double>(std::max({a.y, b.y, c.y}), visible.y + visible.height);
        _fill.pixels += std::min(area, std::max(0.0, right - left) * std::max(0.0, bottom - top));
    }
    _fill.triangles += static_cast<int>(indices.size() / 3);
}

RectInt SdlRenderDevice::Visible() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    if (!_clip) {
        return {0, 0, w, h};
    }
    const int left = std::clamp(_clip->x, 0, w);
    const int top = std::clamp(_clip->y, 0, h);
    const int right = std::clamp(_clip->x + _clip->width, left, w);
    const int bottom = std::clamp(_clip->y + _clip->height, top, h);
    return {left, top, right - left, bottom - top};
}

void SdlRenderDevice::DrawQuad(const AxisQuad& quad, const Upload* upload) {
    const auto copy = CutAxisQuad(quad, _visible, upload != nullptr ? upload->width : 0,
                                  upload != nullptr ? upload->height : 0);
    if (!copy) {
        return;
    }
    const SDL_Rect destination{copy->destination.x, copy->destination.y, copy->destination.width,
                               copy->destination.height};
    ++_fill.copies;
    _fill.pixels += static_cast<double>(destination.w) * destination.h;
    const Color32 c = quad.color;
    int failed = 0;
    if (upload == nullptr) {
        SDL_SetRenderDrawBlendMode(_renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        failed = SDL_RenderFillRect(_renderer, &destination);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    } else {
        const bool opaque = c.a == 255 && upload->opaque.Opaque(copy->source);
        const SDL_Rect source{copy->source.x, copy->source.y, copy->source.width, copy->source.height};
        SDL_SetTextureColorMod(upload->texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(upload->texture, c.a);
        if (opaque) {
            SDL_SetTextureBlendMode(upload->texture, SDL_BLENDMODE_NONE);
        }
        const int flip = (copy->flipX ? SDL_FLIP_HORIZONTAL : 0) | (copy->flipY ? SDL_FLIP_VERTICAL : 0);
        failed = flip == 0 ? SDL_RenderCopy(_renderer, upload->texture, &source, &destination)
                           : SDL_RenderCopyEx(_renderer, upload->texture, &source, &destination, 0.0, nullptr,
                                              static_cast<SDL_RendererFlip>(flip));
        // Triangles drawn with the texture take its modulation too.
        SDL_SetTextureColorMod(upload->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(upload->texture, 255);
        if (opaque) {
            SDL_SetTextureBlendMode(upload->texture, SDL_BLENDMODE_BLEND);
        }
    }
    if (failed != 0) {
        Log::Error(std::string("SDL renderer: drawing failed: ") + SDL_GetError());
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
        return std::make_unique<SdlTargetDevice>(*this, width, height);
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
