#pragma once

#include "platform/backend/sdl/TexelWalk.hpp"
#include "platform/backend/sdl/TriangleRows.hpp"
#include "platform/backend/sdl/texel_shading.hpp"

#include <cstddef>
#include <cstdint>

namespace platform {

// The spans of a triangle whose corners share one colour (a particle), painted eight pixels
// at a time where the processor has AVX2: each pixel's texel, the one its TexelWalk takes,
// shaded and blended as Shade and Blend do, the very same integers. A pixel at a time, the
// walk's carries, the texel's load and the blend's widening cost as much as the particle's
// row set-up several times over. The triangle painter makes one for each such triangle.
class UniformSpans {
public:
    // Whether the processor paints them so; elsewhere the painter paints a pixel at a time.
    static bool Available();

    // For the triangle of `walk` (its steps alone are taken), painted with `modulation` from
    // `texels` (RGBA, the walk's indices into them). Worked out in 32-bit lanes: the divisor
    // is below 2^30 (SDL's corners keep twice a triangle's area there), the texels fewer.
    UniformSpans(const TexelWalk& walk, const std::uint8_t* texels, Lanes modulation);

    // `count` pixels from `out` on (RGBA), the first one's texel where `walk` stands: as many
    // Blend(Shade(texel, modulation)) as the walk is stepped. Only their texels are read; of
    // the `room` pixels from `out` on that may be read and written again as they are (at
    // least `count`), no more than the next eight past them are.
    void Paint(const TexelWalk& walk, std::uint8_t* out, std::int64_t count, std::int64_t room) const;
    // The next `count` rows of a triangle, from `row` on (the first pixel of its box there),
    // `stride` bytes apart, each as Paint paints the span `rows` gives, the walk started
    // where `plane` puts it; `room` as for a span from the box's first pixel. The rows' set-up
    // costs as much as their pixels where a call paints each.
    void PaintRows(TriangleRows& rows, int count, TexelWalk& walk, TexelPlane plane, std::uint8_t* row,
                   std::size_t stride, std::int64_t room) const;

private:
    const std::uint8_t* _texels;
    std::uint64_t _modulation = 0;
    std::int32_t _divisor = 1;
    std::int32_t _texWidth = 0;
    // For the k-th pixel of a run of eight: what k steps add to the walk's remainders (below
    // the divisor) and to its index, but for the carries the remainders at the run's first
    // pixel make; [8] for the first pixel of the next run.
    std::int32_t _uAhead[9] = {};
    std::int32_t _vAhead[9] = {};
    std::int32_t _indexAhead[9] = {};
};

}  // namespace platform
