/*
 * Boxes an item's triangles in runs: consecutive ones join while their common box stays within
 * TrianglePieceSide, and each finished run becomes one rectangle through PaintBounds. It answers
 * false, with no pieces, when the rectangles are too many or too large together to improve on the
 * single box `bounds`.
 */
#include "platform/render/triangle_pieces.hpp"

#include "platform/render/DamageArea.hpp"
#include "platform/render/DrawList.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

namespace platform {

namespace {

std::int64_t AreaOf(RectInt r) {
    // Widened before multiplying, so the product is not limited to int.
    return r.Empty() ? 0 : static_cast<std::int64_t>(r.width) * r.height;
}

}  // namespace

bool TrianglePieces(const DrawList& list, int item, RectInt screen, RectInt bounds, std::size_t most,
                    std::vector<RectInt>& pieces) {
    pieces.clear();
    const std::span<const int> indices = list.ItemIndices(item);
    const std::vector<RenderVertex>& vertices = list.Vertices();
    std::int64_t covered = 0;
    std::size_t start = 0;
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    const auto close = [&](std::size_t end) {
        const RectInt piece = PaintBounds(vertices, indices.subspan(start, end - start), screen);
        if (!piece.Empty()) {
            pieces.push_back(piece);
            covered += AreaOf(piece);
        }
        start = end;
    };
    for (std::size_t at = 0; at + 3 <= indices.size(); at += 3) {
        float l = vertices[static_cast<std::size_t>(indices[at])].x;
        float t = vertices[static_cast<std::size_t>(indices[at])].y;
        float r = l;
        float b = t;
        for (std::size_t k = at; k < at + 3; ++k) {
            const RenderVertex& v = vertices[static_cast<std::size_t>(indices[k])];
            // A NaN would slip through std::min and std::max unnoticed, leaving a box that misses
            // its vertex.
            if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
                pieces.clear();
                return false;
            }
            l = std::min(l, v.x);
            t = std::min(t, v.y);
            r = std::max(r, v.x);
            b = std::max(b, v.y);
        }
        // A run's first triangle is taken whatever its size, so one larger than the limit stands
        // alone.
        if (at > start && std::max(right, r) - std::min(left, l) <= TrianglePieceSide &&
            std::max(bottom, b) - std::min(top, t) <= TrianglePieceSide) {
            left = std::min(left, l);
            top = std::min(top, t);
            right = std::max(right, r);
            bottom = std::max(bottom, b);
            continue;
        }
        if (at > start) {
            close(at);
            // The current triangle still opens another run, so `most` pieces are already too many
            // here.
            if (pieces.size() >= most) {
                pieces.clear();
                return false;
            }
        }
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    if (indices.size() > start) {
        close(indices.size());
    }
    // Overlapping pieces count twice. For bounds of 100 pixels, 49 covered pass and 50 fail; empty
    // bounds always fail.
    if (pieces.size() > most || covered * 2 >= AreaOf(bounds)) {
        pieces.clear();
        return false;
    }
    return true;
}

}  // namespace platform
