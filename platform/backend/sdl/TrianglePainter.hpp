#pragma once

#include "platform/backend/sdl/FlatShades.hpp"
#include "platform/backend/sdl/TexelPart.hpp"
#include "platform/engine/RectInt.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/PixelRegion.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace platform {

// Paints triangles one after another into a picture, pixel for pixel as SDL's software
// triangle filler blends them (the software mesh painter's worker).
class TrianglePainter {
public:
    // Only the pixels of `window` (within the target) are painted, into `pixels` of its size;
    // those within `unpainted` are left as they are.
    TrianglePainter(const TexelPart& texels, RectInt window, PixelRegion pixels, std::span<const RectInt> unpainted);
    void Paint(const RenderVertex& v0, const RenderVertex& v1, const RenderVertex& v2);

private:
    // The spans of row `y` from `first` to `last` (counted from `left`) outside those left
    // unpainted, into _spans; false, with _spans unset, where none of them cuts the row.
    bool Spans(int y, std::int64_t first, std::int64_t last, int left);

    const TexelPart& _part;
    // The texels of the part, from its upper left.
    const Image& _texels;
    RectInt _window;
    PixelRegion _pixels;
    std::span<const RectInt> _unpainted;
    // Those of them that meet the triangle painted, from left to right, and the spans of a
    // row to paint between them.
    std::vector<RectInt> _skipped;
    std::vector<std::pair<std::int64_t, std::int64_t>> _spans;
    // Made where first needed: where spans are painted eight pixels at a time (UniformSpans),
    // never.
    std::optional<FlatShades> _flatShades;
};

}  // namespace platform
