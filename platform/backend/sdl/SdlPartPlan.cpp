#include "platform/backend/sdl/SdlPartPlan.hpp"

#include "platform/backend/sdl/SdlPreparedDrawing.hpp"
#include "platform/backend/sdl/sdl_triangle_rules.hpp"
#include "platform/backend/sdl/turned_quads.hpp"
#include "platform/render/DamageArea.hpp"

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace platform {

namespace {

// A quad partly under later opaque ones is cut into at most this many pieces: a piece costs
// SDL a call, and a picture under a map's regions (their ragged insides in a dozen or more
// rectangles) and a panel needs several dozen to leave out what they hide.
constexpr std::size_t MaxUncoveredPieces = 64;

// What later opaque triangles fill hides what lies under it as at most this many rectangles,
// each of at least a quarter of a large quad's pixels: a map's regions are ragged, and the
// large rectangles within them leave most of their insides uncovered.
constexpr std::size_t MostTriangleCovers = 16;
constexpr double TriangleCoverShare = 0.25;

// A quad is large from a sixty-fourth of the visible area up: only over such quads are the
// rectangles within later opaque triangles looked for, and a pair of triangles at an angle
// hides its opaque middle from that size, few enough to test cheaply.
double LargeQuad(double visible) {
    return visible / 64.0;
}

// A quad's opaque pixels hide what is under them from a 256th of the visible area up: a
// button or a badge over a screen's backdrop hides two whole-screen layers (a picture and a
// veil over it) at once, and a cover costs each later test a little.
double LargeCover(double visible) {
    return LargeQuad(visible) / 4.0;
}

double AreaOf(RectInt area) {
    return static_cast<double>(area.width) * area.height;
}

// What is visible counts as at least this share of the screen where it tells what is large:
// a small part of a frame drawn alone (a rectangle of it drawn again) would look for covers
// of a few pixels, which cost more to find and test than the pixels they save.
constexpr double LeastPlannedShare = 1.0 / 16.0;

// Whether the quad's copy paints over what lies under it with opaque pixels, and is large.
bool Covers(const AxisQuad& quad, const QuadCopy& copy, const SdlUploads::Upload* upload, double large) {
    const RectInt& d = copy.destination;
    return quad.color.a == 255 && static_cast<double>(d.width) * d.height >= large &&
           (upload == nullptr || upload->opaque.Opaque(copy.source));
}

// Whether the corners' box is large: two triangles' that may hold a large opaque middle, or
// a triangle's that may begin a large quad (three corners of a rectangle span all of it).
template <class... Corners>
bool LargeBox(double large, const RenderVertex& first, const Corners&... rest) {
    const float x0 = std::min({first.x, rest.x...});
    const float x1 = std::max({first.x, rest.x...});
    const float y0 = std::min({first.y, rest.y...});
    const float y1 = std::max({first.y, rest.y...});
    return static_cast<double>(x1 - x0) * (y1 - y0) >= large;
}

// Whether the corners' box reaches into `area`: what lies within them (the opaque middle of
// two triangles) may cover some of it.
template <class... Corners>
bool BoxMeets(RectInt area, const RenderVertex& first, const Corners&... rest) {
    return std::max({first.x, rest.x...}) > static_cast<float>(area.x) &&
           std::min({first.x, rest.x...}) < static_cast<float>(area.x + area.width) &&
           std::max({first.y, rest.y...}) > static_cast<float>(area.y) &&
           std::min({first.y, rest.y...}) < static_cast<float>(area.y + area.height);
}

// Whether SDL may take the triangle for half of a rectangle with the one before or after it
// in its batch, and copy the two rather than fill them.
bool TakenForRectangle(const DrawList& list, const SdlPartPlan::Part& part) {
    const DrawBatch& batch = list.Batches()[part.batch];
    const int* indices = list.Indices().data();
    const auto first = static_cast<std::size_t>(batch.firstIndex);
    const auto end = static_cast<std::size_t>(batch.firstIndex + batch.indexCount);
    return (part.first >= first + 3 && SdlTakesForRectangle(indices + part.first - 3, indices + part.first, list.Vertices())) ||
           (part.first + 6 <= end && SdlTakesForRectangle(indices + part.first, indices + part.first + 3, list.Vertices()));
}

}  // namespace

void SdlPartPlan::FindCovers(const DrawList& list, RectInt visible, SdlUploads& uploads,
                             std::vector<std::pair<std::size_t, RectInt>>& covers, std::size_t firstBatch,
                             const std::vector<char>& same) {
    const auto& batches = list.Batches();
    const std::size_t start = firstBatch < batches.size() ? static_cast<std::size_t>(batches[firstBatch].firstIndex)
                                                          : list.Indices().size();
    const auto sameBatch = [&](std::size_t b) { return b < same.size() && same[b] != 0; };
    std::erase_if(covers, [&](const auto& cover) {
        if (cover.first < start) {
            return false;
        }
        const auto after = std::upper_bound(batches.begin(), batches.end(), cover.first,
                                            [](std::size_t index, const DrawBatch& b) {
                                                return index < static_cast<std::size_t>(b.firstIndex);
                                            });
        const auto b = static_cast<std::size_t>(after - batches.begin()) - 1;
        return !sameBatch(b) || cover.first >= static_cast<std::size_t>(batches[b].firstIndex + batches[b].indexCount);
    });
    const auto& vertices = list.Vertices();
    const auto& indices = list.Indices();
    const auto at = [&](std::size_t i) -> const RenderVertex& {
        return vertices[static_cast<std::size_t>(indices[i])];
    };
    const double large = LargeCover(AreaOf(visible));
    for (std::size_t b = firstBatch; b < batches.size(); ++b) {
        const DrawBatch& batch = batches[b];
        if (sameBatch(b)) {
            continue;
        }
        const SdlUploads::Upload* upload = batch.texture != nullptr ? uploads.Prepare(*batch.texture) : nullptr;
        if (batch.texture != nullptr && upload == nullptr) {
            continue;
        }
        const auto end = static_cast<std::size_t>(batch.firstIndex + batch.indexCount);
        std::size_t i = static_cast<std::size_t>(batch.firstIndex);
        while (i + 2 < end) {
            // A quad is of one colour and its triangles each span its box: one whose first
            // corner is see-through, or whose first triangle spans too little for a cover (the
            // map's dots), steps on as Plan steps over it, a triangle at a time within it.
            const auto quad = i + 5 < end && at(i).color.a == 255 && LargeBox(large, at(i), at(i + 1), at(i + 2))
                                  ? FindAxisQuad(at(i), at(i + 1), at(i + 2), at(i + 3), at(i + 4), at(i + 5))
                                  : std::nullopt;
            if (!quad) {
                i += 3;
                continue;
            }
            const auto copy = CutAxisQuad(*quad, visible, upload != nullptr ? upload->width : 0,
                                          upload != nullptr ? upload->height : 0);
            if (copy && Covers(*quad, *copy, upload, large)) {
                covers.emplace_back(i, copy->destination);
            } else if (const RectInt part = copy ? _opaqueMiddles.Find(*quad, *copy, upload, large) : RectInt{};
                       !part.Empty()) {
                covers.emplace_back(i, part);
            }
            i += 6;
        }
    }
    std::sort(covers.begin(), covers.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
}

void SdlPartPlan::Plan(const DrawList& list, OcclusionSet& covers, RectInt visible, RectInt screen,
                       SdlUploads& uploads) {
    _parts.clear();
    _batchUploads.clear();
    _uncovered.clear();
    _overAreas.clear();
    _overEnds.clear();
    const auto& vertices = list.Vertices();
    const auto& indices = list.Indices();
    const auto at = [&](std::size_t i) -> const RenderVertex& {
        return vertices[static_cast<std::size_t>(indices[i])];
    };
    const auto& batches = list.Batches();
    for (std::size_t b = 0; b < batches.size(); ++b) {
        const DrawBatch& batch = batches[b];
        const SdlUploads::Upload* upload = batch.texture != nullptr ? uploads.Prepare(*batch.texture) : nullptr;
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
    const double planned = std::max(AreaOf(visible), AreaOf(screen) * LeastPlannedShare);
    const double large = LargeQuad(planned);
    const double cover = LargeCover(planned);
    _triangleCover.Reset(visible);
    const auto left = static_cast<float>(visible.x);
    const auto top = static_cast<float>(visible.y);
    const auto right = static_cast<float>(visible.x + visible.width);
    const auto bottom = static_cast<float>(visible.y + visible.height);
    // Whether the covers changed since the triangles' last set of them.
    bool added = true;
    const auto add = [&](RectInt area) {
        covers.Add(area);
        added = true;
    };
    for (auto part = _parts.rbegin(); part != _parts.rend(); ++part) {
        const SdlUploads::Upload* upload = _batchUploads[part->batch];
        if (part->quad) {
            const auto copy = CutAxisQuad(part->axis, visible, upload != nullptr ? upload->width : 0,
                                          upload != nullptr ? upload->height : 0);
            if (!copy) {
                part->drawn = false;
                continue;
            }
            const RectInt& d = copy->destination;
            // Found only for a large quad they may hide part of: finding them costs as much as
            // a few such quads' tests.
            if (_triangleCover.Grown(large) && static_cast<double>(d.width) * d.height >= large &&
                !Intersection(d, _triangleCover.Bounds()).Empty()) {
                _triangleCover.Rectangles(MostTriangleCovers, large * TriangleCoverShare, _triangleCovers);
                for (const RectInt& area : _triangleCovers) {
                    add(area);
                }
            }
            if (covers.Hides(static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.x + d.width),
                             static_cast<float>(d.y + d.height))) {
                part->drawn = false;
                continue;
            }
            if (d.width * d.height >= SdlPreparedDrawing::MinimumPixels &&
                covers.Uncovered(d, MaxUncoveredPieces, _pieceAreas)) {
                part->cut = true;
                part->cutFirst = _uncovered.size();
                part->cutCount = _pieceAreas.size();
                _uncovered.insert(_uncovered.end(), _pieceAreas.begin(), _pieceAreas.end());
            }
            if (Covers(part->axis, *copy, upload, cover)) {
                add(d);
            } else if (const RectInt opaque = _opaqueMiddles.Find(part->axis, *copy, upload, cover); !opaque.Empty()) {
                add(opaque);
            }
            continue;
        }
        if (added) {
            _overEnds.push_back(_overAreas.size());
            _overAreas.insert(_overAreas.end(), covers.Areas().begin(), covers.Areas().end());
            added = false;
        }
        part->over = _overEnds.size() - 1;
        // A triangle is only tested by its bounding box, cut to what is visible.
        const RenderVertex& a = at(part->first);
        const RenderVertex& b = at(part->first + 1);
        const RenderVertex& c = at(part->first + 2);
        const float x0 = std::max(std::min({a.x, b.x, c.x}), left);
        const float x1 = std::min(std::max({a.x, b.x, c.x}), right);
        const float y0 = std::max(std::min({a.y, b.y, c.y}), top);
        const float y1 = std::min(std::max({a.y, b.y, c.y}), bottom);
        part->drawn = x0 < x1 && y0 < y1 && !covers.Hides(x0, y0, x1, y1);
        if (part->drawn && upload == nullptr && a.color.a == 255 && b.color.a == 255 && c.color.a == 255 &&
            !TakenForRectangle(list, *part)) {
            _triangleCover.Add(a, b, c);
        }
        // With the triangle after it, the opaque middle of a quad drawn at an angle; looked
        // for only where the two reach into what is visible (a frame drawn in part plans
        // each long run of triangles, such as a curve of dashes, in every rectangle it crosses).
        const auto next = part.base();
        if (next != _parts.end() && !next->quad && next->batch == part->batch && next->first == part->first + 3 &&
            LargeBox(large, a, b, c, at(next->first)) &&
            BoxMeets(visible, a, b, c, at(next->first), at(next->first + 1), at(next->first + 2))) {
            const RectInt interior =
                Intersection(OpaqueInterior(a, b, c, at(next->first), at(next->first + 1), at(next->first + 2),
                                            upload != nullptr ? upload->width : 0, upload != nullptr ? upload->height : 0,
                                            upload != nullptr ? &upload->opaque : nullptr),
                             visible);
            if (static_cast<double>(interior.width) * interior.height >= large) {
                add(interior);
            }
        }
    }
}

}  // namespace platform
