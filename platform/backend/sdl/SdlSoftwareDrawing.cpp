#include "platform/backend/sdl/SdlSoftwareDrawing.hpp"

#include "platform/backend/sdl/sdl_screen.hpp"
#include "platform/backend/sdl/software_triangles.hpp"
#include "platform/io/Log.hpp"
#include "platform/render/Texture.hpp"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>

namespace platform {

namespace {

// Lists whose covers are known at once, at most: more than a frame draws.
constexpr std::size_t MostKnownCovers = 16;

}  // namespace

SdlSoftwareDrawing::SdlSoftwareDrawing(SDL_Renderer* renderer, const std::optional<RectInt>& clip,
                                       const RectInt& visible, SdlFill& fill, SdlUploads& uploads,
                                       SDL_Surface* screen)
    : _renderer(renderer), _visible(visible), _fill(fill), _uploads(uploads),
      _prepared(renderer, clip, visible, fill, uploads, screen), _quads(renderer, visible, fill, _prepared),
      _painted(renderer, clip, visible), _flat(renderer, screen) {}

const std::vector<std::pair<std::size_t, RectInt>>& SdlSoftwareDrawing::QuadCovers(const DrawList& list) {
    _asked.list = list.Stamp();
    _asked.visible = _visible;
    _asked.textures.clear();
    for (const DrawBatch& batch : list.Batches()) {
        if (batch.texture == nullptr) {
            _asked.textures.insert(_asked.textures.end(), {0, 0, 0});
            continue;
        }
        // A texture let go and another made where it lay may stand in a list kept alike: the
        // ids tell them apart. One that cannot be uploaded covers nothing.
        const bool uploaded = _uploads.Prepare(*batch.texture) != nullptr;
        _asked.textures.insert(_asked.textures.end(),
                               {batch.texture->InstanceId(), batch.texture->Version(), uploaded ? 1u : 0u});
    }
    const auto known = std::find_if(_knownCovers.begin(), _knownCovers.end(),
                                    [this](const KnownCovers& k) { return k.of == _asked; });
    if (known != _knownCovers.end()) {
        known->asked = true;
        return known->covers;
    }
    // A list built again over itself from the last drawing keeps its leading items: the
    // covers of the batches wholly among them, with the same textures, stay; so do those of
    // later batches that hold the items they held.
    std::vector<std::pair<std::size_t, RectInt>> covers;
    _askedLayout.Of(list);
    const std::size_t kept = KeptBatches(list, covers, _sameBatches);
    if (_knownCovers.size() >= MostKnownCovers) {
        _knownCovers.erase(_knownCovers.begin());
    }
    KnownCovers& found = _knownCovers.emplace_back();
    found.covers = std::move(covers);
    _plan.FindCovers(list, _visible, _uploads, found.covers, kept, _sameBatches);
    found.of = _asked;
    found.layout = _askedLayout;
    return found.covers;
}

void SdlSoftwareDrawing::ListLayout::Of(const DrawList& list) {
    batches.clear();
    for (const DrawBatch& batch : list.Batches()) {
        batches.emplace_back(batch.firstIndex, batch.firstIndex + batch.indexCount);
    }
    items.clear();
    itemsEnd = 0;
    for (int item = 0; item < list.ItemCount(); ++item) {
        const std::span<const int> indices = list.ItemIndices(item);
        items.emplace_back(list.ItemStamp(item), static_cast<std::size_t>(indices.data() - list.Indices().data()));
        itemsEnd = items.back().second + indices.size();
    }
}

void SdlSoftwareDrawing::SameBatches(const ListLayout& now, const std::vector<std::uint64_t>& textures,
                                     const KnownCovers& known, std::size_t first, std::vector<char>& same) {
    same.assign(now.batches.size(), 0);
    std::size_t item = 0;
    for (std::size_t b = first; b < now.batches.size() && b < known.layout.batches.size(); ++b) {
        const auto [start, end] = now.batches[b];
        if (known.layout.batches[b] != now.batches[b] ||
            !std::equal(textures.begin() + static_cast<std::ptrdiff_t>(3 * b),
                        textures.begin() + static_cast<std::ptrdiff_t>(3 * b + 3),
                        known.of.textures.begin() + static_cast<std::ptrdiff_t>(3 * b))) {
            continue;
        }
        // The items from the last starting at or before the batch's start to the last starting
        // before its end.
        while (item + 1 < now.items.size() && now.items[item + 1].second <= static_cast<std::size_t>(start)) {
            ++item;
        }
        // Triangles after the last item belong to none.
        bool alike = static_cast<std::size_t>(end) <= now.itemsEnd;
        for (std::size_t i = item; alike && i < now.items.size() && now.items[i].second < static_cast<std::size_t>(end);
             ++i) {
            alike = i < known.layout.items.size() && known.layout.items[i] == now.items[i];
        }
        same[b] = alike ? 1 : 0;
    }
}

std::size_t SdlSoftwareDrawing::KeptBatches(const DrawList& list, std::vector<std::pair<std::size_t, RectInt>>& covers,
                                            std::vector<char>& same) const {
    std::size_t most = 0;
    const KnownCovers* base = nullptr;
    for (const KnownCovers& known : _knownCovers) {
        if (known.of.visible == _visible) {
            base = &known;
        }
    }
    for (const KnownCovers& known : _knownCovers) {
        if (known.of.visible != _visible) {
            continue;
        }
        const int items = list.ItemsKeptSince(known.of.list);
        if (items == 0) {
            continue;
        }
        // The batch holding the first index not kept may go on past it in either list; those
        // before it end within what is kept, in both.
        const std::size_t changed =
            items < list.ItemCount() ? static_cast<std::size_t>(list.ItemIndices(items).data() - list.Indices().data())
                                     : list.Indices().size();
        const auto& batches = list.Batches();
        std::size_t batch = 0;
        while (batch + 1 < batches.size() && static_cast<std::size_t>(batches[batch + 1].firstIndex) < changed) {
            ++batch;
        }
        const std::size_t texturesKept = std::min(known.of.textures.size(), 3 * batch);
        const auto differs = std::mismatch(_asked.textures.begin(), _asked.textures.begin() + texturesKept,
                                           known.of.textures.begin());
        batch = std::min(batch, static_cast<std::size_t>(differs.first - _asked.textures.begin()) / 3);
        if (batch > most) {
            most = batch;
            base = &known;
        }
    }
    same.clear();
    if (base != nullptr) {
        covers = base->covers;
        SameBatches(_askedLayout, _asked.textures, *base, most, same);
    }
    return most;
}

void SdlSoftwareDrawing::ForgetUnaskedCovers() {
    std::erase_if(_knownCovers, [](const KnownCovers& known) { return !known.asked; });
    for (KnownCovers& known : _knownCovers) {
        known.asked = false;
    }
}

std::vector<RectInt> SdlSoftwareDrawing::Occluders(const DrawList& list) {
    // As planning the list gathers them, from the last quad to the first, but without cutting
    // the list into parts: a list of many small quads (the map's dots) costs less so.
    OcclusionSet covers;
    for (const auto& [first, area] : QuadCovers(list)) {
        if (!covers.Hides(static_cast<float>(area.x), static_cast<float>(area.y),
                          static_cast<float>(area.x + area.width), static_cast<float>(area.y + area.height))) {
            covers.Add(area);
        }
    }
    return covers.Areas();
}

std::vector<RenderDevice::ItemCover> SdlSoftwareDrawing::ItemOccluders(const DrawList& list) {
    std::vector<RenderDevice::ItemCover> found;
    const int* indices = list.Indices().data();
    int item = list.ItemCount() - 1;
    for (const auto& [first, area] : QuadCovers(list)) {
        while (item > 0 && static_cast<std::size_t>(list.ItemIndices(item).data() - indices) > first) {
            --item;
        }
        found.push_back({item, area});
    }
    return found;
}

void SdlSoftwareDrawing::Draw(const DrawList& list, const std::vector<RectInt>& hidden) {
    _covers.Clear();
    for (const RectInt& area : hidden) {
        _covers.Add(area);
    }
    _plan.Plan(list, _covers, _visible, ScreenArea(_renderer), _uploads);
    DrawParts(list);
    Settle();
}

void SdlSoftwareDrawing::Settle() {
    if (_prepared.Screen().Settle() != 0) {
        Log::Error(std::string("SDL renderer: drawing failed: ") + SDL_GetError());
    }
}

void SdlSoftwareDrawing::DrawParts(const DrawList& list) {
    const std::vector<SdlPartPlan::Part>& parts = _plan.Parts();
    const int* indices = list.Indices().data();
    _itemEnds.clear();
    for (int item = 0; item < list.ItemCount(); ++item) {
        const std::span<const int> span = list.ItemIndices(item);
        _itemEnds.push_back(static_cast<std::size_t>(span.data() - indices) + span.size());
    }
    std::size_t nextItem = 0;
    std::size_t p = 0;
    // An overlay taken with the ground's copy under it, blended over the triangles up to it
    // as they are painted, and not drawn itself.
    std::optional<SdlQuadDrawing::Overlaid> overlay;
    std::size_t overlayAt = 0;
    while (p < parts.size()) {
        if (overlay && p == overlayAt) {
            overlay.reset();
            ++p;
            continue;
        }
        const SdlPartPlan::Part& part = parts[p];
        const SdlUploads::Upload* upload = _plan.BatchUpload(part.batch);
        const DrawBatch& batch = list.Batches()[part.batch];
        while (nextItem < _itemEnds.size() && _itemEnds[nextItem] <= part.first) {
            ++nextItem;
        }
        const std::size_t batchEnd = static_cast<std::size_t>(batch.firstIndex + batch.indexCount);
        const std::size_t itemStart = nextItem > 0 ? _itemEnds[nextItem - 1] : 0;
        // The triangles of a batch within one item.
        const std::size_t unitEnd = std::min(batchEnd, nextItem < _itemEnds.size() ? _itemEnds[nextItem] : batchEnd);
        if (!part.quad && (part.first == static_cast<std::size_t>(batch.firstIndex) || part.first == itemStart)) {
            Settle();
            // They are drawn as one copy (DrawPreparedMesh) whatever of them is hidden or cut by
            // the clip, so that they paint alike however much of them is drawn, and in any list
            // that holds the item.
            std::size_t end = p;
            bool triangles = true;
            bool drawn = false;
            for (; end < parts.size() && parts[end].first < unitEnd; ++end) {
                triangles = triangles && !parts[end].quad;
                drawn = drawn || parts[end].drawn;
            }
            // Triangles none of which shows paint nothing, however they would be drawn.
            if (triangles && !drawn) {
                p = end;
                continue;
            }
            // What is drawn over them opaquely after the last of them needs none of their pixels.
            if (triangles &&
                _prepared.DrawPreparedMesh(list, std::span<const int>(indices + part.first, unitEnd - part.first),
                                           upload, drawn, _plan.Over(parts[end - 1]))) {
                p = end;
                continue;
            }
        }
        // See-through copies right over an opaque one, as one copy each of them over it.
        if (part.quad) {
            const std::size_t over = overlay ? 0 : OverlayAfter(list, p);
            if (const std::size_t veiled = _quads.DrawVeiled(_plan, std::span(parts).subspan(p), over); veiled > 0) {
                if (_quads.TakenOverlay()) {
                    overlay = _quads.TakenOverlay();
                    overlayAt = p + over;
                }
                p += veiled;
                continue;
            }
        }
        if (!part.drawn || part.quad) {
            if (part.drawn) {
                _quads.DrawQuad(_plan, part, upload);
            }
            ++p;
            continue;
        }
        Settle();
        // The drawn triangles that follow one another in a batch go to SDL together, up to
        // the item's end: the next item's are drawn as one copy or not on their own.
        std::size_t q = p + 1;
        while (q < parts.size() && parts[q].batch == part.batch && !parts[q].quad && parts[q].drawn &&
               parts[q].first < unitEnd) {
            ++q;
        }
        const std::size_t end = parts[q - 1].first + 3;
        DrawTriangles(list, std::span<const int>(indices + part.first, end - part.first), upload,
                      _plan.Over(parts[q - 1]), overlay ? &*overlay : nullptr);
        p = q;
    }
}

std::size_t SdlSoftwareDrawing::OverlayAfter(const DrawList& list, std::size_t ground) {
    const std::vector<SdlPartPlan::Part>& parts = _plan.Parts();
    const AxisQuad& box = parts[ground].axis;
    if (!parts[ground].quad || !parts[ground].drawn ||
        static_cast<double>(box.right - box.left) * (box.bottom - box.top) <
            static_cast<double>(_visible.width) * _visible.height / 4.0) {
        return 0;
    }
    std::size_t p = ground + 1;
    while (p < parts.size() && parts[p].quad) {
        ++p;
    }
    // The next quad drawn, over the ground's very box, before the triangles are looked at.
    std::size_t overlay = p;
    while (overlay < parts.size() && !(parts[overlay].quad && parts[overlay].drawn)) {
        ++overlay;
    }
    const auto sameBox = [&box](const AxisQuad& other) {
        return other.left == box.left && other.top == box.top && other.right == box.right && other.bottom == box.bottom;
    };
    if (overlay == parts.size() || !sameBox(parts[overlay].axis) || !_flat.Blends(_uploads.Format())) {
        return 0;
    }
    const int* indices = list.Indices().data();
    const std::vector<RenderVertex>& vertices = list.Vertices();
    _drawnBetween.clear();
    // A batch at a time: one wholly hidden paints nothing; one drawn in part is drawn as one
    // copy with its hidden triangles unless they are all opaque.
    while (p < overlay) {
        const std::size_t batch = parts[p].batch;
        const std::size_t first = p;
        bool drawn = false;
        bool opaque = true;
        for (; p < overlay && parts[p].batch == batch; ++p) {
            const std::span<const int> triangle(indices + parts[p].first, 3);
            drawn = drawn || parts[p].drawn;
            opaque = opaque && !parts[p].quad && std::all_of(triangle.begin(), triangle.end(), [&](int i) {
                return vertices[static_cast<std::size_t>(i)].color.a == 255;
            });
        }
        if (!drawn) {
            continue;
        }
        if (list.Batches()[batch].texture != nullptr || !opaque) {
            return 0;
        }
        for (std::size_t k = first; k < p; ++k) {
            if (parts[k].drawn) {
                _drawnBetween.insert(_drawnBetween.end(), indices + parts[k].first, indices + parts[k].first + 3);
            }
        }
    }
    return _drawnBetween.empty() || _flat.Paints(vertices, _drawnBetween) ? overlay - ground : 0;
}

void SdlSoftwareDrawing::DrawTriangles(const DrawList& list, std::span<const int> indices,
                                       const SdlUploads::Upload* upload, std::span<const RectInt> over,
                                       const SdlQuadDrawing::Overlaid* overlay) {
    if (indices.size() < 3) {
        return;
    }
    // The overlay's texels, lent while the triangles are painted.
    void* texels = nullptr;
    SdlFlatTriangles::Veil veil;
    const bool lent = overlay != nullptr && SDL_LockTexture(overlay->texture, nullptr, &texels, &veil.pitch) == 0;
    if (overlay != nullptr && !lent) {
        Log::Error(std::string("SDL renderer: an overlay's texels cannot be read: ") + SDL_GetError());
    }
    veil.texels = texels;
    veil.area = lent ? overlay->destination : RectInt{};
    DrawRun(list, indices, upload, over, lent ? &veil : nullptr);
    if (lent) {
        SDL_UnlockTexture(overlay->texture);
    }
}

void SdlSoftwareDrawing::DrawRun(const DrawList& list, std::span<const int> indices, const SdlUploads::Upload* upload,
                                 std::span<const RectInt> over, const SdlFlatTriangles::Veil* veil) {
    // Blended, SDL fills a triangle's box through a scratch surface and blits it: cut, that
    // comes out otherwise.
    if (upload == nullptr && SdlUploads::OpaqueTriangles(list, indices, upload) &&
        _inPieces.Cut(list.Vertices(), indices, _visible, over)) {
        DrawInPieces(list, veil);
        return;
    }
    _fill.CountTriangles(list, indices, _visible);
    _pieces.clear();
    _pieceIndices.clear();
    const bool cut = upload != nullptr && SplitForSoftwareRaster(list.Vertices(), indices, upload->width,
                                                                 upload->height, _pieces, _pieceIndices);
    SDL_Texture* texture = upload != nullptr ? upload->texture : nullptr;
    // Opaque triangles paint what blending them would: SDL fills them faster unblended.
    const bool opaque = SdlUploads::OpaqueTriangles(list, indices, upload);
    if (!cut && !opaque && upload != nullptr && _painted.Draw(list.Vertices(), indices, *upload)) {
        return;
    }
    // A veil comes only with triangles Draw paints opaquely (the veil's copy waits for them).
    if (upload == nullptr && (opaque ? _flat.Draw(list.Vertices(), indices, veil)
                                     : veil == nullptr && _flat.DrawBlended(list.Vertices(), indices))) {
        return;
    }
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

void SdlSoftwareDrawing::DrawInPieces(const DrawList& list, const SdlFlatTriangles::Veil* veil) {
    SDL_Rect clip;
    const SDL_bool clipped = SDL_RenderIsClipEnabled(_renderer);
    SDL_RenderGetClipRect(_renderer, &clip);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    int failed = 0;
    for (std::size_t k = 0; k < _inPieces.Count(); ++k) {
        const std::span<const int> indices = _inPieces.Indices(k);
        if (indices.empty()) {
            continue;
        }
        const RectInt piece = _inPieces.Piece(k);
        _fill.CountTriangles(list, indices, piece);
        const SDL_Rect rect{piece.x, piece.y, piece.width, piece.height};
        SDL_RenderSetClipRect(_renderer, &rect);
        if (!_flat.Draw(list.Vertices(), indices, veil)) {
            failed |= SDL_RenderGeometry(_renderer, nullptr,
                                         reinterpret_cast<const SDL_Vertex*>(list.Vertices().data()),
                                         static_cast<int>(list.Vertices().size()), indices.data(),
                                         static_cast<int>(indices.size()));
        }
    }
    SDL_RenderSetClipRect(_renderer, clipped ? &clip : nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    if (failed != 0) {
        Log::Error(std::string("SDL renderer: drawing failed: ") + SDL_GetError());
    }
}

}  // namespace platform
