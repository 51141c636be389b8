#include "platform/render/shifted_copy.hpp"

#include "platform/engine/Color32.hpp"
#include "platform/render/DamageArea.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/PictureSeams.hpp"
#include "platform/render/Texture.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cmath>
#include <optional>

namespace platform {
namespace {

// How far off a whole pixel a corner or the first texel may lie: the views' arithmetic
// leaves a drift by whole pixels a hair off them.
constexpr float Hair = 1.0e-2f;
// How far apart the texture coordinates of one edge's corners may lie.
constexpr float UvHair = 1.0e-6f;
// How far the texels across the quad may fall short of its pixels or pass them: the far edge
// is drawn a hair inside the texture (FarTextureEdge). Far below half a texel, where a
// device would take the next one.
constexpr float ScaleSlack = 0.1f;

bool Whole(float value) {
    return std::abs(value - std::round(value)) <= Hair;
}

int Round(float value) {
    return static_cast<int>(std::lround(value));
}

// A copy of a picture 1:1 on whole pixels: the pixels it covers, and the screen pixel its
// first texel lands on.
struct Placed {
    const Texture* texture = nullptr;
    Color32 color;
    RectInt pixels;
    int originX = 0;
    int originY = 0;
};

std::optional<Placed> PlacedCopy(const DrawList& list, int item, const PictureSeams& seams) {
    const std::span<const int> indices = list.ItemIndices(item);
    if (indices.size() != 6) {
        return std::nullopt;
    }
    Placed placed;
    int runs = 0;
    list.VisitItemTextures(item, [&](const Texture* texture) {
        placed.texture = texture;
        ++runs;
    });
    if (runs != 1 || placed.texture == nullptr || placed.texture->Width() != seams.Width() ||
        placed.texture->Height() != seams.Height()) {
        return std::nullopt;
    }
    const std::vector<RenderVertex>& vertices = list.Vertices();
    const RenderVertex& first = vertices[static_cast<std::size_t>(indices[0])];
    float left = first.x;
    float right = first.x;
    float top = first.y;
    float bottom = first.y;
    for (const int index : indices) {
        const RenderVertex& v = vertices[static_cast<std::size_t>(index)];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !(v.color == first.color)) {
            return std::nullopt;
        }
        left = std::min(left, v.x);
        right = std::max(right, v.x);
        top = std::min(top, v.y);
        bottom = std::max(bottom, v.y);
    }
    if (!(right - left > 1.0f && bottom - top > 1.0f)) {
        return std::nullopt;
    }
    // Each vertex on a corner, each edge's texture coordinate one, each triangle on three
    // corners and the two of them leaving out opposite corners (they share the diagonal).
    std::array<std::optional<float>, 4> edgeUv;  // left u, right u, top v, bottom v
    const auto sameUv = [](std::optional<float>& edge, float value) {
        if (!edge) {
            edge = value;
        }
        return std::abs(*edge - value) <= UvHair;
    };
    std::array<unsigned, 2> missed{};
    for (std::size_t triangle = 0; triangle < 2; ++triangle) {
        unsigned corners = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            const RenderVertex& v = vertices[static_cast<std::size_t>(indices[triangle * 3 + k])];
            const bool atLeft = std::abs(v.x - left) <= Hair;
            const bool atTop = std::abs(v.y - top) <= Hair;
            if (atLeft == (std::abs(v.x - right) <= Hair) || atTop == (std::abs(v.y - bottom) <= Hair) ||
                !sameUv(edgeUv[atLeft ? 0 : 1], v.u) || !sameUv(edgeUv[atTop ? 2 : 3], v.v)) {
                return std::nullopt;
            }
            corners |= 1u << ((atLeft ? 0u : 1u) + (atTop ? 0u : 2u));
        }
        if (corners != 0xEu && corners != 0xDu && corners != 0xBu && corners != 0x7u) {
            return std::nullopt;
        }
        missed[triangle] = ~corners & 0xFu;
    }
    if ((missed[0] | missed[1]) != 0x9u && (missed[0] | missed[1]) != 0x6u) {
        return std::nullopt;
    }
    const auto width = static_cast<float>(seams.Width());
    const auto height = static_cast<float>(seams.Height());
    const float texelLeft = *edgeUv[0] * width;
    const float texelTop = *edgeUv[2] * height;
    const float texelsAcross = (*edgeUv[1] - *edgeUv[0]) * width;
    const float texelsDown = (*edgeUv[3] - *edgeUv[2]) * height;
    if (std::abs(texelsAcross - (right - left)) > ScaleSlack || std::abs(texelsDown - (bottom - top)) > ScaleSlack ||
        !Whole(left) || !Whole(right) || !Whole(top) || !Whole(bottom) || !Whole(texelLeft) || !Whole(texelTop)) {
        return std::nullopt;
    }
    placed.color = first.color;
    placed.pixels = {Round(left), Round(top), Round(right) - Round(left), Round(bottom) - Round(top)};
    placed.originX = Round(left) - Round(texelLeft);
    placed.originY = Round(top) - Round(texelTop);
    return placed;
}

}  // namespace

bool ShiftedCopyChanges(const DrawList& then, int thenItem, const DrawList& now, int nowItem,
                        const PictureSeams& seams, RectInt screen, std::vector<RectInt>& changed) {
    const std::optional<Placed> before = PlacedCopy(then, thenItem, seams);
    const std::optional<Placed> after = PlacedCopy(now, nowItem, seams);
    const RectInt beyond{screen.x - 1, screen.y - 1, screen.width + 2, screen.height + 2};
    if (!before || !after || before->texture != after->texture || !(before->color == after->color) ||
        !Holds(before->pixels, beyond) || !Holds(after->pixels, beyond)) {
        return false;
    }
    if (before->originX == after->originX && before->originY == after->originY) {
        return true;
    }
    const bool across = before->originX != after->originX;
    const bool down = before->originY != after->originY;
    // The texels under a tile in both frames: the box around the tile less each frame's origin.
    const int shiftX = std::max(before->originX, after->originX);
    const int shiftY = std::max(before->originY, after->originY);
    const int spreadX = std::abs(before->originX - after->originX);
    const int spreadY = std::abs(before->originY - after->originY);
    PictureSeams::Band band;
    for (int y = screen.y; y < screen.y + screen.height; y += ShiftedCopyTile) {
        int runStart = screen.x - 1;
        int runEnd = runStart;
        const int rows = std::min(ShiftedCopyTile, screen.y + screen.height - y);
        seams.Fold(y - shiftY, rows + spreadY, band);
        for (int x = screen.x; x < screen.x + screen.width; x += ShiftedCopyTile) {
            const int width = std::min(ShiftedCopyTile, screen.x + screen.width - x);
            const int source = x - shiftX;
            if ((!across || band.RowsFlat(source, width + spreadX)) &&
                (!down || band.ColumnsFlat(source, width + spreadX))) {
                continue;
            }
            if (runEnd != x) {
                if (runEnd > runStart) {
                    changed.push_back({runStart, y, runEnd - runStart, rows});
                }
                runStart = x;
            }
            runEnd = x + width;
        }
        if (runEnd > runStart) {
            changed.push_back({runStart, y, runEnd - runStart, rows});
        }
    }
    return true;
}

}  // namespace platform
