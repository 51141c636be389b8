#include "platform/backend/sdl/SdlRenderDevice.hpp"

#include "platform/backend/sdl/SdlTargetDevice.hpp"
#include "platform/backend/sdl/clipped_drawing.hpp"
#include "platform/backend/sdl/software_quads.hpp"
#include "platform/backend/sdl/software_triangles.hpp"
#include "platform/backend/sdl/trim_heap.hpp"
#include "platform/io/Log.hpp"
#include "platform/render/DamageArea.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Texture.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <span>
#include <vector>

namespace platform {

// The device hands our vertices to SDL as they are.
static_assert(sizeof(RenderVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(RenderVertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(RenderVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(RenderVertex, u) == offsetof(SDL_Vertex, tex_coord));

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer)
    : _renderer(renderer), _prepared([this](SDL_Texture* texture) {
          SDL_DestroyTexture(texture);
          _heapFreed = true;
      }) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    _software = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderDevice::~SdlRenderDevice() {
    for (auto& [id, upload] : _textures) {
        SDL_DestroyTexture(upload.texture);
    }
    if (_scaled != nullptr) {
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_DestroyTexture(_scaled);
    }
}

namespace {

constexpr Color32 Untinted{255, 255, 255, 255};
// Below this many pixels a copy costs SDL more in the call than in its pixels.
constexpr int PreparedMinimumPixels = 1024;
// The pixels kept in prepared copies, in screens.
constexpr int PreparedScreens = 4;
// See-through triangles are drawn as a copy of their box where their area is at least
// this share of it: SDL fills a see-through triangle at several times the cost per pixel
// of a blended copy, and a copy made for one drawing costs a few times the box's pixels.
constexpr double MeshDensity = 2.0;
// A quad partly under later opaque ones is cut into at most this many pieces.
constexpr std::size_t MaxUncoveredPieces = 12;

// The screen's size: the logical size a window keeps through resizes, else the output's.
void ScreenSize(SDL_Renderer* renderer, int& w, int& h) {
    SDL_RenderGetLogicalSize(renderer, &w, &h);
    if (w <= 0 || h <= 0) {
        SDL_GetRendererOutputSize(renderer, &w, &h);
    }
}

}  // namespace

std::optional<Color32> SdlRenderDevice::ModulatedSolid(const Upload& upload, Color32 modulation) {
    if (!upload.solid) {
        return std::nullopt;
    }
    const auto times = [](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a * b / 255); };
    const Color32 t = *upload.solid;
    const Color32 fill{times(t.r, modulation.r), times(t.g, modulation.g), times(t.b, modulation.b),
                       times(t.a, modulation.a)};
    // SDL blends an unmodulated see-through copy with a rounding of its own, which a fill
    // does not match; opaque or modulated copies come out as the fill.
    const bool modulated = modulation != Color32{255, 255, 255, 255};
    return fill.a == 255 || modulated ? std::optional(fill) : std::nullopt;
}

bool SdlRenderDevice::Opaque(const Upload& upload, RectInt source, Color32 modulation) {
    return modulation.a == 255 && upload.opaque.Opaque(source);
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
    upload.id = texture.InstanceId();
    upload.used = true;
    upload.owner = &texture;
    upload.lastUsed = _presents;
    if (upload.texture != nullptr && upload.version == texture.Version()) {
        return &upload;
    }
    // An unloaded page comes back on the software renderer by writing straight into the
    // texture's own memory, which only a streaming texture lends: no second copy of it.
    const bool intoDevice = _software && texture.Unloaded();
    if (upload.texture == nullptr || upload.width != texture.Width() || upload.height != texture.Height() ||
        intoDevice) {
        SDL_DestroyTexture(upload.texture);
        upload.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32,
                                           intoDevice ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                           texture.Width(), texture.Height());
        if (upload.texture == nullptr) {
            Log::Error(std::string("SDL renderer: cannot create a texture: ") + SDL_GetError());
            _textures.erase(texture.InstanceId());
            return nullptr;
        }
        upload.width = texture.Width();
        upload.height = texture.Height();
        upload.name = texture.Name();
        SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_BLEND);
    }
    upload.linear = texture.FilterMode() != FilterMode::Point;
    SDL_SetTextureScaleMode(upload.texture, upload.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    void* lent = nullptr;
    int pitch = 0;
    if (intoDevice && SDL_LockTexture(upload.texture, nullptr, &lent, &pitch) == 0) {
        const PixelRegion into{static_cast<std::uint8_t*>(lent), texture.Width(), texture.Height(),
                               static_cast<std::size_t>(pitch)};
        texture.ReloadInto(into);
        upload.opaque = OpaqueBlocks(into);
        SDL_UnlockTexture(upload.texture);
    }
    // A texture whose memory copy was released after its upload changed only its filter.
    if (!texture.Released()) {
        SDL_UpdateTexture(upload.texture, nullptr, texture.Pixels().Data(), texture.Width() * 4);
        if (_software) {
            upload.opaque = OpaqueBlocks(texture.Pixels());
            upload.solid = texture.Width() == 1 && texture.Height() == 1
                               ? std::optional(texture.Pixels().GetPixel(0, 0))
                               : std::nullopt;
        }
        texture.ReleaseUnlessReadable();
        _heapFreed = _heapFreed || texture.Released();
    }
    upload.version = texture.Version();
    upload.life = texture.Life();
    return &upload;
}

RectInt SdlRenderDevice::ClipMustHold(const DrawList& list, int item, RectInt clip) const {
    const RectInt bounds = PaintBounds(list, item, Screen());
    if (!_software) {
        return Holds(clip, bounds) ? RectInt{} : bounds;
    }
    return SoftwareClipMustHold(list, item, clip, Screen(), [&](const AxisQuad& quad, const Texture& texture) {
        const auto upload = _textures.find(texture.InstanceId());
        return upload != _textures.end() && upload->second.texture != nullptr &&
               upload->second.version == texture.Version() && CopyAlikeClipped(quad, upload->second);
    });
}

bool SdlRenderDevice::CopyAlikeClipped(const AxisQuad& quad, const Upload& upload) const {
    if (ModulatedSolid(upload, quad.color)) {
        return true;
    }
    const auto whole = CutAxisQuad(quad, Screen(), upload.width, upload.height);
    // A copy made ready is cut to the screen alone and drawn 1:1 under any clip. SDL's own
    // copy is cut where the clip cuts it: a 1:1 one at whole pixels keeps every pixel, one
    // at half a pixel may take its texels a pixel off, a stretched one samples anew, and SDL
    // turns a flipped one about the cut.
    if (!whole || MadeReady(upload, *whole, quad.color)) {
        return true;
    }
    return !whole->flipX && !whole->flipY && whole->source.width == whole->destination.width &&
           whole->source.height == whole->destination.height && quad.left == std::floor(quad.left) &&
           quad.top == std::floor(quad.top);
}

std::vector<RectInt> SdlRenderDevice::Occluders(const DrawList& list) {
    if (!_software) {
        return {};
    }
    _visible = Visible();
    if (_visible.Empty()) {
        return {};
    }
    OcclusionSet covers;
    PlanParts(list, covers);
    return covers.Areas();
}

void SdlRenderDevice::Draw(const DrawList& list) {
    _visible = Visible();
    if (_software) {
        _covers.Clear();
        for (const RectInt& area : _hidden) {
            _covers.Add(area);
        }
        PlanParts(list, _covers);
        DrawParts(list);
        return;
    }
    for (const DrawBatch& batch : list.Batches()) {
        const Upload* upload = batch.texture != nullptr ? Prepare(*batch.texture) : nullptr;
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

void SdlRenderDevice::PlanParts(const DrawList& list, OcclusionSet& covers) {
    _parts.clear();
    _batchUploads.clear();
    _uncovered.clear();
    const auto& vertices = list.Vertices();
    const auto& indices = list.Indices();
    const auto at = [&](std::size_t i) -> const RenderVertex& {
        return vertices[static_cast<std::size_t>(indices[i])];
    };
    const auto& batches = list.Batches();
    for (std::size_t b = 0; b < batches.size(); ++b) {
        const DrawBatch& batch = batches[b];
        const Upload* upload = batch.texture != nullptr ? Prepare(*batch.texture) : nullptr;
        _batchUploads.push_back(upload);
        if (batch.texture != nullptr && upload == nullptr) {
            continue;
        }
        const auto end = static_cast<std::size_t>(batch.firstIndex + batch.indexCount);
        std::size_t i = static_cast<std::size_t>(batch.firstIndex);
        while (i + 2 < end) {
            const auto quad =
                i + 5 < end ? FindAxisQuad(at(i), at(i + 1), at(i + 2), at(i + 3), at(i + 4), at(i + 5))
                            : std::nullopt;
            _parts.push_back({b, i, quad.has_value(), true, quad.value_or(AxisQuad{}), false, 0, 0});
            i += quad ? 6 : 3;
        }
    }
    // A quad hides what is under it from a sixty-fourth of the visible area up: the panels
    // and pictures that cover most of what lies beneath, few enough to test cheaply.
    const double large = static_cast<double>(_visible.width) * _visible.height / 64.0;
    const auto left = static_cast<float>(_visible.x);
    const auto top = static_cast<float>(_visible.y);
    const auto right = static_cast<float>(_visible.x + _visible.width);
    const auto bottom = static_cast<float>(_visible.y + _visible.height);
    for (auto part = _parts.rbegin(); part != _parts.rend(); ++part) {
        const Upload* upload = _batchUploads[part->batch];
        if (part->quad) {
            const auto copy = CutAxisQuad(part->axis, _visible, upload != nullptr ? upload->width : 0,
                                          upload != nullptr ? upload->height : 0);
            if (!copy) {
                part->drawn = false;
                continue;
            }
            const RectInt& d = copy->destination;
            if (covers.Hides(static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.x + d.width),
                             static_cast<float>(d.y + d.height))) {
                part->drawn = false;
                continue;
            }
            if (upload != nullptr && d.width * d.height >= PreparedMinimumPixels &&
                covers.Uncovered(d, MaxUncoveredPieces, _pieceAreas)) {
                part->cut = true;
                part->cutFirst = _uncovered.size();
                part->cutCount = _pieceAreas.size();
                _uncovered.insert(_uncovered.end(), _pieceAreas.begin(), _pieceAreas.end());
            }
            if (part->axis.color.a == 255 && static_cast<double>(d.width) * d.height >= large &&
                (upload == nullptr || upload->opaque.Opaque(copy->source))) {
                covers.Add(d);
            }
            continue;
        }
        // A triangle is only tested by its bounding box, cut to what is visible.
        const RenderVertex& a = at(part->first);
        const RenderVertex& b = at(part->first + 1);
        const RenderVertex& c = at(part->first + 2);
        const float x0 = std::max(std::min({a.x, b.x, c.x}), left);
        const float x1 = std::min(std::max({a.x, b.x, c.x}), right);
        const float y0 = std::max(std::min({a.y, b.y, c.y}), top);
        const float y1 = std::min(std::max({a.y, b.y, c.y}), bottom);
        part->drawn = x0 < x1 && y0 < y1 && !covers.Hides(x0, y0, x1, y1);
    }
}

void SdlRenderDevice::DrawParts(const DrawList& list) {
    const int* indices = list.Indices().data();
    _itemEnds.clear();
    for (int item = 0; item < list.ItemCount(); ++item) {
        const std::span<const int> span = list.ItemIndices(item);
        _itemEnds.push_back(static_cast<std::size_t>(span.data() - indices) + span.size());
    }
    std::size_t nextItem = 0;
    std::size_t p = 0;
    while (p < _parts.size()) {
        const Part& part = _parts[p];
        const Upload* upload = _batchUploads[part.batch];
        const DrawBatch& batch = list.Batches()[part.batch];
        while (nextItem < _itemEnds.size() && _itemEnds[nextItem] <= part.first) {
            ++nextItem;
        }
        const std::size_t batchEnd = static_cast<std::size_t>(batch.firstIndex + batch.indexCount);
        const std::size_t itemStart = nextItem > 0 ? _itemEnds[nextItem - 1] : 0;
        if (!part.quad && (part.first == static_cast<std::size_t>(batch.firstIndex) || part.first == itemStart)) {
            // The triangles of a batch within one item are drawn as one copy (DrawPreparedMesh)
            // whatever of them is hidden or cut by the clip, so that they paint alike however
            // much of them is drawn, and in any list that holds the item.
            const std::size_t unitEnd = std::min(batchEnd, nextItem < _itemEnds.size() ? _itemEnds[nextItem] : batchEnd);
            std::size_t end = p;
            bool triangles = true;
            bool drawn = false;
            for (; end < _parts.size() && _parts[end].first < unitEnd; ++end) {
                triangles = triangles && !_parts[end].quad;
                drawn = drawn || _parts[end].drawn;
            }
            if (triangles && DrawPreparedMesh(list, std::span<const int>(indices + part.first, unitEnd - part.first),
                                              upload, drawn)) {
                p = end;
                continue;
            }
        }
        if (!part.drawn || part.quad) {
            if (part.drawn) {
                DrawQuad(part, upload);
            }
            ++p;
            continue;
        }
        // The drawn triangles that follow one another in a batch go to SDL together.
        std::size_t q = p + 1;
        while (q < _parts.size() && _parts[q].batch == part.batch && !_parts[q].quad && _parts[q].drawn) {
            ++q;
        }
        const std::size_t end = _parts[q - 1].first + 3;
        DrawTriangles(list, std::span<const int>(indices + part.first, end - part.first), upload);
        p = q;
    }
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
    // Opaque triangles paint what blending them would: SDL fills them faster unblended.
    const bool opaque = OpaqueTriangles(list, indices, upload);
    const auto blend = [&](SDL_BlendMode mode) {
        return texture != nullptr ? SDL_SetTextureBlendMode(texture, mode) : SDL_SetRenderDrawBlendMode(_renderer, mode);
    };
    if (opaque) {
        blend(SDL_BLENDMODE_NONE);
    }
    const int failed =
        cut ? SDL_RenderGeometry(_renderer, texture, reinterpret_cast<const SDL_Vertex*>(_pieces.data()),
                                 static_cast<int>(_pieces.size()), _pieceIndices.data(),
                                 static_cast<int>(_pieceIndices.size()))
            : SDL_RenderGeometry(_renderer, texture, reinterpret_cast<const SDL_Vertex*>(list.Vertices().data()),
                                 static_cast<int>(list.Vertices().size()), indices.data(),
                                 static_cast<int>(indices.size()));
    if (opaque) {
        blend(SDL_BLENDMODE_BLEND);
    }
    if (failed != 0) {
        Log::Error(std::string("SDL renderer: drawing failed: ") + SDL_GetError());
    }
}

bool SdlRenderDevice::DrawPreparedMesh(const DrawList& list, std::span<const int> batch, const Upload* upload,
                                       bool visible) {
    if (batch.size() < 3 || !CanCopyOffscreen() || OpaqueTriangles(list, batch, upload)) {
        return false;
    }
    _pieces.clear();
    _pieceIndices.clear();
    const bool cut = upload != nullptr && SplitForSoftwareRaster(list.Vertices(), batch, upload->width,
                                                                 upload->height, _pieces, _pieceIndices);
    const std::span<const RenderVertex> vertices = cut ? std::span<const RenderVertex>(_pieces) : list.Vertices();
    const std::span<const int> indices = cut ? std::span<const int>(_pieceIndices) : batch;
    float x0 = vertices[static_cast<std::size_t>(indices[0])].x;
    float y0 = vertices[static_cast<std::size_t>(indices[0])].y;
    float x1 = x0;
    float y1 = y0;
    double area = 0.0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const RenderVertex& a = vertices[static_cast<std::size_t>(indices[i])];
        const RenderVertex& b = vertices[static_cast<std::size_t>(indices[i + 1])];
        const RenderVertex& c = vertices[static_cast<std::size_t>(indices[i + 2])];
        x0 = std::min({x0, a.x, b.x, c.x});
        y0 = std::min({y0, a.y, b.y, c.y});
        x1 = std::max({x1, a.x, b.x, c.x});
        y1 = std::max({y1, a.y, b.y, c.y});
        area += std::abs((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                         (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x)) *
                0.5;
    }
    // Cut to the screen alone, like a copy made ready, so that under any clip it paints what
    // the whole of it paints there.
    const RectInt screen = Screen();
    const int left = std::max(static_cast<int>(std::floor(std::max(x0, -1.0f))), 0);
    const int top = std::max(static_cast<int>(std::floor(std::max(y0, -1.0f))), 0);
    const int right = std::min(static_cast<int>(std::ceil(std::min(x1, static_cast<float>(screen.width)))), screen.width);
    const int bottom =
        std::min(static_cast<int>(std::ceil(std::min(y1, static_cast<float>(screen.height)))), screen.height);
    const RectInt box{left, top, right - left, bottom - top};
    // SDL blends a copy several times as fast as it fills a see-through triangle, but a
    // copy of the mesh's box blends all of the box.
    if (box.width <= 0 || box.height <= 0 || box.width * box.height < PreparedMinimumPixels ||
        area * MeshDensity < static_cast<double>(box.width) * box.height) {
        return false;
    }
    if (!visible) {
        return true;
    }
    PreparedCopies::Key key{upload != nullptr ? upload->id : 0, upload != nullptr ? upload->version : 0, box,
                            box.width, box.height, Untinted, false, {}};
    key.mesh.resize(indices.size() * sizeof(RenderVertex) / sizeof(std::uint32_t));
    for (std::size_t i = 0; i < indices.size(); ++i) {
        std::memcpy(key.mesh.data() + i * sizeof(RenderVertex) / sizeof(std::uint32_t),
                    &vertices[static_cast<std::size_t>(indices[i])], sizeof(RenderVertex));
    }
    const auto make = [&] { return MakePreparedMesh(vertices, indices, upload, box); };
    SDL_Texture* kept = _prepared.Find(key, static_cast<std::int64_t>(Width()) * Height() * PreparedScreens, make);
    // Drawn so every time, kept or made for the one drawing, so that every frame paints it alike.
    SDL_Texture* texture = kept != nullptr ? kept : make();
    if (texture == nullptr) {
        return false;
    }
    const SDL_Rect to{box.x, box.y, box.width, box.height};
    if (SDL_RenderCopy(_renderer, texture, nullptr, &to) != 0) {
        Log::Error(std::string("SDL renderer: drawing failed: ") + SDL_GetError());
    }
    if (kept == nullptr) {
        SDL_DestroyTexture(texture);
    }
    const RectInt& shown = _visible;
    const int w = std::min(box.x + box.width, shown.x + shown.width) - std::max(box.x, shown.x);
    const int h = std::min(box.y + box.height, shown.y + shown.height) - std::max(box.y, shown.y);
    ++_fill.copies;
    _fill.prepared += kept != nullptr ? 1 : 0;
    _fill.pixels += static_cast<double>(std::max(w, 0)) * std::max(h, 0);
    return true;
}

SDL_Texture* SdlRenderDevice::MakePreparedMesh(std::span<const RenderVertex> vertices, std::span<const int> indices,
                                               const Upload* upload, RectInt box) {
    SDL_Texture* made =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, box.width, box.height);
    if (made == nullptr) {
        return nullptr;
    }
    // The mesh blended over clear pixels, moved by whole pixels so that SDL fills the same
    // ones, leaves its colours multiplied by their alpha (SDL's software renderer has no
    // blend for such colours): divided by it again, they blend as the mesh did.
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, made);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    std::vector<RenderVertex> moved(vertices.begin(), vertices.end());
    for (RenderVertex& vertex : moved) {
        vertex.x -= static_cast<float>(box.x);
        vertex.y -= static_cast<float>(box.y);
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(box.width) * box.height * 4);
    const bool failed =
        SDL_RenderGeometry(_renderer, upload != nullptr ? upload->texture : nullptr,
                           reinterpret_cast<const SDL_Vertex*>(moved.data()), static_cast<int>(moved.size()),
                           indices.data(), static_cast<int>(indices.size())) != 0 ||
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), box.width * 4) != 0;
    SDL_SetRenderTarget(_renderer, previous);
    SetClip(_clip);
    if (failed) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const unsigned alpha = pixels[i + 3];
        for (std::size_t k = 0; k < 3 && alpha < 255; ++k) {
            pixels[i + k] = alpha == 0 ? 0 : static_cast<std::uint8_t>(std::min(255u, (pixels[i + k] * 255u + alpha / 2) / alpha));
        }
    }
    SDL_UpdateTexture(made, nullptr, pixels.data(), box.width * 4);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    return made;
}

bool SdlRenderDevice::OpaqueTriangles(const DrawList& list, std::span<const int> indices, const Upload* upload) {
    float u0 = 1.0f;
    float v0 = 1.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
    for (const int index : indices) {
        const RenderVertex& vertex = list.Vertices()[static_cast<std::size_t>(index)];
        if (vertex.color.a != 255) {
            return false;
        }
        u0 = std::min(u0, vertex.u);
        v0 = std::min(v0, vertex.v);
        u1 = std::max(u1, vertex.u);
        v1 = std::max(v1, vertex.v);
    }
    if (upload == nullptr) {
        return true;
    }
    // Texture coordinates beyond the texture are left to blending, however SDL reads them.
    if (u0 < 0.0f || v0 < 0.0f || u1 > 1.0f || v1 > 1.0f) {
        return false;
    }
    const auto w = static_cast<float>(upload->width);
    const auto h = static_cast<float>(upload->height);
    const int left = std::clamp(static_cast<int>(std::floor(u0 * w)), 0, upload->width - 1);
    const int top = std::clamp(static_cast<int>(std::floor(v0 * h)), 0, upload->height - 1);
    const int right = std::clamp(static_cast<int>(std::ceil(u1 * w)), left + 1, upload->width);
    const int bottom = std::clamp(static_cast<int>(std::ceil(v1 * h)), top + 1, upload->height);
    return upload->opaque.Opaque({left, top, right - left, bottom - top});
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

RectInt SdlRenderDevice::Screen() const {
    // In the screen's units, which a resized window scales to its pixels; cut to the
    // window's pixels instead, a shrunk window showed only the screen's upper left.
    int w = 0;
    int h = 0;
    ScreenSize(_renderer, w, h);
    return {0, 0, w, h};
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

void SdlRenderDevice::DrawQuad(const Part& part, const Upload* upload) {
    const AxisQuad& quad = part.axis;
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
        failed = FillRect(destination, c);
    } else if (const std::optional<Color32> fill = ModulatedSolid(*upload, c)) {
        // A stretched copy with a colour or blending goes through a scratch surface of the
        // destination's size: for a full-screen backdrop that was most of a frame.
        failed = FillRect(destination, *fill);
    } else if (const std::optional<Prepared> prepared = PreparedCopy(*upload, quad, c)) {
        _fill.prepared += prepared->kept ? 1 : 0;
        const RectInt& whole = prepared->destination;
        if (!part.cut) {
            // 1:1, so cut by the clip exactly where a drawing of it all would be.
            const SDL_Rect to{whole.x, whole.y, whole.width, whole.height};
            failed = SDL_RenderCopy(_renderer, prepared->texture, nullptr, &to);
        } else {
            _fill.pixels -= static_cast<double>(destination.w) * destination.h;
            for (std::size_t i = part.cutFirst; i < part.cutFirst + part.cutCount && failed == 0; ++i) {
                const RectInt& piece = _uncovered[i];
                const SDL_Rect from{piece.x - whole.x, piece.y - whole.y, piece.width, piece.height};
                const SDL_Rect to{piece.x, piece.y, piece.width, piece.height};
                failed = SDL_RenderCopy(_renderer, prepared->texture, &from, &to);
                _fill.pixels += static_cast<double>(piece.width) * piece.height;
            }
        }
        if (!prepared->kept) {
            SDL_DestroyTexture(prepared->texture);
        }
    } else {
        const bool opaque = Opaque(*upload, copy->source, c);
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

bool SdlRenderDevice::MadeReady(const Upload& upload, const QuadCopy& copy, Color32 tint) const {
    if (copy.flipX || copy.flipY || !CanCopyOffscreen()) {
        return false;
    }
    const int width = copy.destination.width;
    const int height = copy.destination.height;
    const bool stretched = copy.source.width != width || copy.source.height != height;
    // SDL copies a see-through stretch through its scratch surface only when it filters
    // linearly; a flip takes another way through SDL altogether. A tinted copy goes through
    // SDL's generic blitter, several times as slow as its plain blend, so the tint is baked
    // into the texels made ready (straight alpha, the colour multiplied) and a see-through
    // one is drawn by the plain blend, whose rounding differs from the generic blitter's by
    // a step. Such a copy is drawn from what is made ready every time, kept or made for the
    // one drawing, so that every frame paints it alike, under any clip.
    const bool worth = (stretched && (Opaque(upload, copy.source, tint) || upload.linear)) || tint != Untinted;
    return worth && width * height >= PreparedMinimumPixels;
}

std::optional<SdlRenderDevice::Prepared> SdlRenderDevice::PreparedCopy(const Upload& upload, const AxisQuad& quad,
                                                                     Color32 tint) {
    // Made as the copy cut to the screen alone, so that one drawn under any clip paints
    // the pixels the whole of it paints there.
    const std::optional<QuadCopy> copy = CutAxisQuad(quad, Screen(), upload.width, upload.height);
    if (!copy || !MadeReady(upload, *copy, tint)) {
        return std::nullopt;
    }
    const int width = copy->destination.width;
    const int height = copy->destination.height;
    const bool opaque = Opaque(upload, copy->source, tint);
    const PreparedCopies::Key key{upload.id, upload.version, copy->source, width, height, tint, opaque, {}};
    const auto make = [&] { return MakePreparedCopy(upload, *copy, tint); };
    SDL_Texture* kept = _prepared.Find(key, static_cast<std::int64_t>(Width()) * Height() * PreparedScreens, make);
    SDL_Texture* texture = kept != nullptr ? kept : make();
    if (texture == nullptr) {
        return std::nullopt;
    }
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return Prepared{texture, copy->destination, kept != nullptr};
}

SDL_Texture* SdlRenderDevice::MakePreparedCopy(const Upload& upload, const QuadCopy& copy, Color32 tint) {
    SDL_Texture* made = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                          copy.destination.width, copy.destination.height);
    if (made == nullptr) {
        return nullptr;
    }
    // The copy SDL would draw on the screen, drawn alone into a texture of its size without
    // blending: its texels stretched and tinted, which an opaque copy paints as they are
    // wherever it lies and a see-through one blends.
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, made);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(upload.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(upload.texture, tint.a);
    const SDL_Rect source{copy.source.x, copy.source.y, copy.source.width, copy.source.height};
    const int failed = SDL_RenderCopy(_renderer, upload.texture, &source, nullptr);
    SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(upload.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(upload.texture, 255);
    SDL_SetRenderTarget(_renderer, previous);
    SetClip(_clip);
    if (failed != 0) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    return made;
}

int SdlRenderDevice::FillRect(const SDL_Rect& rect, Color32 color) {
    SDL_SetRenderDrawBlendMode(_renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    const int failed = SDL_RenderFillRect(_renderer, &rect);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    return failed;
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

std::vector<SdlRenderDevice::UploadedTexture> SdlRenderDevice::UploadedTextures() const {
    std::vector<UploadedTexture> uploaded;
    for (const auto& [id, upload] : _textures) {
        uploaded.push_back({upload.name, upload.width, upload.height, upload.used});
    }
    return uploaded;
}

void SdlRenderDevice::ResetFill() {
    _fill = {};
    _offscreenFill = {};
    for (auto& [id, upload] : _textures) {
        upload.used = false;
    }
}

bool SdlRenderDevice::CanCopyOffscreen() const {
    int logicalW = 0;
    int logicalH = 0;
    SDL_RenderGetLogicalSize(_renderer, &logicalW, &logicalH);
    int outputW = 0;
    int outputH = 0;
    SDL_GetRendererOutputSize(_renderer, &outputW, &outputH);
    return (logicalW <= 0 && logicalH <= 0) || (logicalW == outputW && logicalH == outputH);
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
    if (SDL_RenderCopy(_renderer, kept, &rect, &rect) != 0) {
        return false;
    }
    // What the copy shows is in use as much as what is drawn afresh: a screen kept still
    // for a while must not see its atlases unloaded under it.
    for (const std::uint64_t id : target->DrawnTextures()) {
        if (const auto upload = _textures.find(id); upload != _textures.end()) {
            upload->second.lastUsed = _presents;
        }
    }
    // Within the clip, which the caller sets to the area.
    const RectInt copied = Visible();
    ++_fill.copies;
    _fill.pixels += static_cast<double>(copied.width) * copied.height;
    return true;
}

void SdlRenderDevice::NoteReset(Loss loss) {
    ++_resets;
    // They are targets: their pixels went with the others'.
    _prepared.Forget([](std::uint64_t) { return true; });
    if (loss != Loss::Device) {
        return;
    }
    ++_deviceResets;
    for (auto& [id, upload] : _textures) {
        SDL_DestroyTexture(upload.texture);
        // A released texture comes back from its source; with none, its pixels are gone.
        if (upload.life && upload.life->alive && upload.owner->Released() && !upload.owner->Unload()) {
            Log::Error("SDL renderer: texture '" + upload.name + "' was lost with the device and cannot be made again");
        }
    }
    _textures.clear();
    if (_scaled != nullptr) {
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_DestroyTexture(_scaled);
        _scaled = nullptr;
        FollowWindow();
    }
}

template <class F>
void SdlRenderDevice::OnWindow(F&& read) {
    if (_scaled != nullptr) {
        SDL_SetRenderTarget(_renderer, nullptr);
    }
    read();
    if (_scaled != nullptr) {
        SDL_SetRenderTarget(_renderer, _scaled);
        SetClip(_clip);
    }
}

void SdlRenderDevice::FollowWindow() {
    if (SDL_RenderGetWindow(_renderer) == nullptr) {
        return;
    }
    int width = 0;
    int height = 0;
    bool scaled = false;
    OnWindow([&] {
        ScreenSize(_renderer, width, height);
        scaled = !CanCopyOffscreen();
    });
    if (scaled == (_scaled != nullptr)) {
        return;
    }
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_DestroyTexture(_scaled);
    _scaled = scaled ? SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height)
                     : nullptr;
    if (_scaled != nullptr) {
        SDL_SetTextureBlendMode(_scaled, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(_scaled, SDL_ScaleModeLinear);
        SDL_SetRenderTarget(_renderer, _scaled);
    } else if (scaled) {
        // Drawn straight onto the window, which SDL scales piece by piece.
        Log::Error(std::string("SDL renderer: cannot make the picture a scaled window is drawn through: ") +
                   SDL_GetError());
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
        if (_scaled != nullptr) {
            // The bars beside the picture, which the copy leaves.
            SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
            SDL_RenderClear(_renderer);
            if (SDL_RenderCopy(_renderer, _scaled, nullptr, nullptr) != 0) {
                Log::Error(std::string("SDL renderer: showing the scaled window failed: ") + SDL_GetError());
            }
        }
        SDL_RenderPresent(_renderer);
    });
    _prepared.EndFrame();
    ReleaseGone();
}

void SdlRenderDevice::ReleaseGone() {
    // Instance ids start at 1: 0 stands for untextured triangles kept as a copy.
    _prepared.Forget([&](std::uint64_t id) {
        const auto upload = _textures.find(id);
        return id != 0 && (upload == _textures.end() || !upload->second.life || !upload->second.life->alive);
    });
    ++_presents;
    DropUploads([this](std::uint64_t, const Upload& upload) {
        const bool alive = upload.life && upload.life->alive;
        return !alive || (_presents - upload.lastUsed > UnloadAfterIdleFrames && upload.owner->Unload());
    });
    // Not while nothing is let go: a trim gives back too the pages of each frame's scratch
    // surfaces, which the next frame then takes from the system again.
    if (_heapFreed && _presents - _trimmedAt >= TrimHeapEveryFrames) {
        TrimHeap();
        _heapFreed = false;
        _trimmedAt = _presents;
    }
}

void SdlRenderDevice::UnloadUnusedBut(const std::set<std::uint64_t>& keep) {
    DropUploads([&](std::uint64_t id, const Upload& upload) {
        return upload.life && upload.life->alive && upload.lastUsed != _presents && !keep.contains(id) &&
               upload.owner->Unload();
    });
}

void SdlRenderDevice::DropUploads(const std::function<bool(std::uint64_t id, const Upload& upload)>& drop) {
    std::erase_if(_textures, [&](auto& entry) {
        if (!drop(entry.first, entry.second)) {
            return false;
        }
        SDL_DestroyTexture(entry.second.texture);
        _heapFreed = true;
        return true;
    });
}

}  // namespace platform

