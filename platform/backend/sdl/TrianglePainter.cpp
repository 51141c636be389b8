/*
 * Fills textured, coloured triangles into a region of four-byte pixels, blending each shaded texel
 * onto what is already there. For one triangle, Paint sets up edge weights and a box within the
 * window, drops the rectangles that need no painting, then goes down the box row by row.
 * TriangleRows gives a row's first and last pixel, Spans cuts that stretch at the dropped
 * rectangles, and a TexelWalk supplies the texel of each pixel left. One of four loops does the
 * shading, depending on whether the corners share a colour, the processor can take several pixels
 * at once, and the texels are flat.
 */
#include "platform/backend/sdl/TrianglePainter.hpp"

#include "platform/backend/sdl/Divisor.hpp"
#include "platform/backend/sdl/Quotient.hpp"
#include "platform/backend/sdl/TexelWalk.hpp"
#include "platform/backend/sdl/TriangleRows.hpp"
#include "platform/backend/sdl/UniformSpans.hpp"
#include "platform/backend/sdl/sdl_triangle_rules.hpp"
#include "platform/backend/sdl/texel_shading.hpp"
#include "platform/render/Image.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <optional>

namespace platform {
namespace {

// A span of `count` pixels of flat texels, each shaded by its texel's alpha alone, blended
// two by two.
void PaintFlatSpan(TexelWalk walk, const std::uint8_t* alphas, const std::array<ShadeKeep, 256>& shades,
                   std::uint8_t* out, std::int64_t count) {
    // The walk counts texels and `alphas` points at the first texel's alpha byte, so four times
    // the index lands on an alpha again. The reference returned is into the table and outlives the
    // step of the walk.
    const auto next = [&]() -> const ShadeKeep& {
        const ShadeKeep& shade = shades[alphas[walk.Index() * 4]];
        walk.Next();
        return shade;
    };
    for (; count >= 2; count -= 2, out += 8) {
        // Taken in a statement of its own: C++ leaves the order of a call's arguments open, and
        // two calls of next() there could swap the pixels.
        const ShadeKeep& first = next();
        BlendTwo(first, next(), out);
    }
    if (count == 1) {
        Blend(next().shade, out);
    }
}

}  // namespace

// The part's `texels` pointer is dereferenced here, so it must not be null.
TrianglePainter::TrianglePainter(const TexelPart& texels, RectInt window, PixelRegion pixels,
                                 std::span<const RectInt> unpainted)
    : _part(texels), _texels(*texels.texels), _window(window), _pixels(pixels),
      _unpainted(unpainted) {}

void TrianglePainter::Paint(const RenderVertex& v0, const RenderVertex& v1, const RenderVertex& v2) {
    const Image& texels = _texels;
    TriangleSetup setup;
    if (!SetUpTriangle(v0, v1, v2, _window, setup)) {
        return;
    }
    const int boxX = setup.box.x;
    const int boxY = setup.box.y;
    const int boxW = setup.box.width;
    const int boxH = setup.box.height;
    _skipped.clear();
    for (const RectInt& r : _unpainted) {
        // A triangle wholly under what is drawn over it opaquely (a particle behind a card)
        // paints nothing.
        if (r.x <= boxX && boxX + boxW <= r.x + r.width && r.y <= boxY && boxY + boxH <= r.y + r.height) {
            return;
        }
        // Strict comparisons leave out rectangles that merely touch: with a box at x 10 of width
        // 5, one starting at x 15 shares no pixel with it.
        if (r.x < boxX + boxW && boxX < r.x + r.width && r.y < boxY + boxH && boxY < r.y + r.height) {
            _skipped.push_back(r);
        }
    }
    // From left to right, so that a row's gaps come in order.
    std::sort(_skipped.begin(), _skipped.end(), [](const RectInt& a, const RectInt& b) { return a.x < b.x; });
    const RectInt& window = _window;
    IntPoint s0;
    IntPoint s1;
    IntPoint s2;
    TexelCorners(v0, v1, v2, _part, s0, s1, s2);
    const int texWidth = texels.Width();
    const Color32 c0 = v0.color;
    const Color32 c1 = v1.color;
    const Color32 c2 = v2.color;
    // SDL modulates by the corners' colour, or by one interpolated from them where they differ.
    const bool uniform = c0 == c1 && c1 == c2;
    const Lanes modulation{c0.r, c0.g, c0.b, c0.a};
    // Eight pixels at a time where the processor can, else flat texels from a table of shades.
    const bool packed = uniform && UniformSpans::Available();
    // Built from the texels by the first triangle that needs it, then kept for later ones.
    if (uniform && !packed && !_flatShades) {
        _flatShades.emplace(_texels);
    }
    const std::array<ShadeKeep, 256>* shades = uniform && !packed && _flatShades->Flat() ? &_flatShades->By(c0) : nullptr;

    const int area = setup.area;
    // The x terms are what a pixel to the right adds to each corner's weight, the y terms what a
    // row down adds.
    const int e0x = setup.e0x;
    const int e1x = setup.e1x;
    const int e2x = setup.e2x;
    const int e0y = setup.e0y;
    const int e1y = setup.e1y;
    const int e2y = setup.e2y;
    int w0Row = setup.w0;
    int w1Row = setup.w1;
    int w2Row = setup.w2;
    // Counted from the part's upper left: the quotients come out that many texels less.
    const std::int64_t s20x = s0.x - s2.x;
    const std::int64_t s21x = s1.x - s2.x;
    const std::int64_t s20y = s0.y - s2.y;
    const std::int64_t s21y = s1.y - s2.y;
    // The third corner serves as base and the first two weights scale the differences from it.
    // With texel x of 10, 2 and 2 at the corners, a part starting at 0, an area of 100 and weights
    // w0 = 50, w1 = 0, the numerator is 50 * 8 + 2 * 100 = 600, which is texel 6. The differences
    // are 64-bit so that the products are too.
    TexelPlane plane{{w0Row * s20x + w1Row * s21x + static_cast<std::int64_t>(s2.x - _part.part.x) * area,
                      w0Row * s20y + w1Row * s21y + static_cast<std::int64_t>(s2.y - _part.part.y) * area},
                     {e0y * s20x + e1y * s21x, e0y * s20y + e1y * s21y},
                     {e0x * s20x + e1x * s21x, e0x * s20y + e1x * s21y}};

    const std::uint8_t* texel = texels.Data();
    const Divisor byArea(area);
    // The walk keeps a reference to `byArea`, which must therefore stay a named local that
    // outlives it.
    TexelWalk walk(plane.right.u, plane.right.v, byArea, texWidth);
    std::optional<UniformSpans> spans;
    if (packed) {
        spans.emplace(walk, texel, modulation);
    }
    const std::uint8_t Color32::*channels[4] = {&Color32::r, &Color32::g, &Color32::b, &Color32::a};
    const auto colorStep = [&](int k) {
        const auto m = channels[k];
        return e0x * static_cast<std::int64_t>(c0.*m) + e1x * static_cast<std::int64_t>(c1.*m) +
               e2x * static_cast<std::int64_t>(c2.*m);
    };
    Quotient mod[4] = {{colorStep(0), byArea}, {colorStep(1), byArea}, {colorStep(2), byArea}, {colorStep(3), byArea}};
    TriangleRows rows(setup);
    // The pixels from a row's first in the box to the window's right edge.
    const std::int64_t room = _pixels.width - (boxX - window.x);
    // Points at the box's first pixel, since the rows' first and last are counted from the box's
    // left edge as well.
    std::uint8_t* row = _pixels.data + static_cast<std::size_t>(boxY - window.y) * _pixels.stride +
                        static_cast<std::size_t>(boxX - window.x) * 4;
    // Most triangles meet nothing left unpainted: their rows are painted whole.
    if (spans && _skipped.empty()) {
        spans->PaintRows(rows, boxH, walk, plane, row, _pixels.stride, room);
        return;
    }
    // What changes from row to row is advanced in the loop's header, so that a row skipped with
    // `continue` still moves weights, texel plane and pointer on together.
    for (int y = 0; y < boxH;
         ++y, w0Row += e0y, w1Row += e1y, w2Row += e2y, plane.NextRow(), row += _pixels.stride, rows.NextRow()) {
        const std::int64_t first = rows.First();
        const std::int64_t last = rows.Last();
        if (first > last) {
            continue;
        }
        const bool cut = !_skipped.empty() && Spans(y + boxY, first, last, boxX);
        const std::pair<std::int64_t, std::int64_t> whole{first, last};
        // Only a view, of `whole` or of _spans, so both must stay untouched until the row is done.
        // A row wholly hidden gives an empty _spans with `cut` true, and nothing is painted.
        const std::span<const std::pair<std::int64_t, std::int64_t>> runs =
            cut ? std::span<const std::pair<std::int64_t, std::int64_t>>(_spans) : std::span(&whole, 1);
        for (const auto& [from, to] : runs) {
            // Starting afresh from the plane jumps over a gap without stepping through its pixels.
            walk.Start(plane, from);
            std::uint8_t* out = row + from * 4;
            if (spans) {
                // The room is counted from the box's left edge, so the run's own offset comes off
                // it: 70 pixels of room leave 65 for a run starting at 5.
                spans->Paint(walk, out, to - from + 1, room - from);
                continue;
            }
            if (!uniform) {
                const std::int64_t w0 = w0Row + from * e0x;
                const std::int64_t w1 = w1Row + from * e1x;
                const std::int64_t w2 = w2Row + from * e2x;
                for (int k = 0; k < 4; ++k) {
                    const auto m = channels[k];
                    mod[k].Start(w0 * (c0.*m) + w1 * (c1.*m) + w2 * (c2.*m));
                }
            }
            const auto texelAt = [&] {
                const std::uint8_t* t = texel + walk.Index() * 4;
                walk.Next();
                return t;
            };
            if (shades != nullptr) {
                // The walk goes in by value and stays at the run's start here; the next run starts
                // it anew anyway.
                PaintFlatSpan(walk, texel + 3, *shades, out, to - from + 1);
            } else if (uniform) {
                for (std::int64_t x = from; x <= to; ++x, out += 4) {
                    const std::uint8_t* t = texelAt();
                    Blend(Shade(Lanes{t[0], t[1], t[2], t[3]}, modulation), out);
                }
            } else {
                for (std::int64_t x = from; x <= to; ++x, out += 4) {
                    const std::uint8_t* t = texelAt();
                    const Lanes interpolated{static_cast<std::uint16_t>(mod[0].Value()), static_cast<std::uint16_t>(mod[1].Value()),
                                             static_cast<std::uint16_t>(mod[2].Value()), static_cast<std::uint16_t>(mod[3].Value())};
                    for (Quotient& q : mod) {
                        q.Next();
                    }
                    Blend(Shade(Lanes{t[0], t[1], t[2], t[3]}, interpolated), out);
                }
            }
        }
    }
}

// Fills _spans with the pieces of first to last, counted from `left`, that lie outside the skipped
// rectangles on row `y`; false, with _spans empty, when none cuts the row. For 0 to 20 with `left`
// 100, a rectangle at x 105 of width 3 hides 5 to 7 and leaves 0 to 4 and 8 to 20.
bool TrianglePainter::Spans(int y, std::int64_t first, std::int64_t last, int left) {
    _spans.clear();
    std::int64_t from = first;
    bool cut = false;
    for (const RectInt& r : _skipped) {
        const std::int64_t gapFirst = r.x - left;
        const std::int64_t gapLast = gapFirst + r.width - 1;
        // Ending here relies on _skipped being sorted by x: later rectangles start no further
        // left.
        if (gapFirst > last) {
            break;
        }
        if (y < r.y || y >= r.y + r.height || gapLast < from) {
            continue;
        }
        cut = true;
        if (gapFirst > from) {
            _spans.emplace_back(from, gapFirst - 1);
        }
        // `from` only moves right, because a gap ending before it was passed over above;
        // overlapping or nested rectangles thus never bring hidden pixels back.
        from = gapLast + 1;
    }
    if (cut && from <= last) {
        _spans.emplace_back(from, last);
    }
    return cut;
}

}  // namespace platform
