#include "platform/backend/sdl/TrianglePainter.hpp"

#include "platform/backend/sdl/Divisor.hpp"
#include "platform/backend/sdl/EdgeSpan.hpp"
#include "platform/backend/sdl/Quotient.hpp"
#include "platform/backend/sdl/TexelWalk.hpp"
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
    const auto next = [&]() -> const ShadeKeep& {
        const ShadeKeep& shade = shades[alphas[walk.Index() * 4]];
        walk.Next();
        return shade;
    };
    for (; count >= 2; count -= 2, out += 8) {
        const ShadeKeep& first = next();
        BlendTwo(first, next(), out);
    }
    if (count == 1) {
        Blend(next().shade, out);
    }
}

}  // namespace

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
    if (uniform && !packed && !_flatShades) {
        _flatShades.emplace(_texels);
    }
    const std::array<ShadeKeep, 256>* shades = uniform && !packed && _flatShades->Flat() ? &_flatShades->By(c0) : nullptr;

    const int area = setup.area;
    const int e0x = setup.e0x;
    const int e1x = setup.e1x;
    const int e2x = setup.e2x;
    const int e0y = setup.e0y;
    const int e1y = setup.e1y;
    const int e2y = setup.e2y;
    int w0Row = setup.w0;
    int w1Row = setup.w1;
    int w2Row = setup.w2;
    const int bias0 = setup.bias0;
    const int bias1 = setup.bias1;
    const int bias2 = setup.bias2;
    // Counted from the part's upper left: the quotients come out that many texels less.
    const std::int64_t s2AreaX = static_cast<std::int64_t>(s2.x - _part.part.x) * area;
    const std::int64_t s2AreaY = static_cast<std::int64_t>(s2.y - _part.part.y) * area;
    const std::int64_t s20x = s0.x - s2.x;
    const std::int64_t s21x = s1.x - s2.x;
    const std::int64_t s20y = s0.y - s2.y;
    const std::int64_t s21y = s1.y - s2.y;

    const std::uint8_t* texel = texels.Data();
    const Divisor byArea(area);
    TexelWalk walk(e0x * s20x + e1x * s21x, e0x * s20y + e1x * s21y, byArea, texWidth);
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
    EdgeSpan span0(e0x, e0y, static_cast<std::int64_t>(w0Row) + bias0);
    EdgeSpan span1(e1x, e1y, static_cast<std::int64_t>(w1Row) + bias1);
    EdgeSpan span2(e2x, e2y, static_cast<std::int64_t>(w2Row) + bias2);
    const std::int64_t limit = boxW;
    // The pixels from a row's first in the box to the window's right edge.
    const std::int64_t room = _pixels.width - (boxX - window.x);
    _skipped.clear();
    for (const RectInt& r : _unpainted) {
        if (r.x < boxX + boxW && boxX < r.x + r.width && r.y < boxY + boxH && boxY < r.y + r.height) {
            _skipped.push_back(r);
        }
    }
    for (int y = 0; y < boxH;
         ++y, w0Row += e0y, w1Row += e1y, w2Row += e2y, span0.NextRow(), span1.NextRow(), span2.NextRow()) {
        // Where all three edge tests hold along the row.
        const std::int64_t first = std::max({span0.First(limit), span1.First(limit), span2.First(limit)});
        const std::int64_t last = std::min({span0.Last(limit), span1.Last(limit), span2.Last(limit), limit - 1});
        if (first > last) {
            continue;
        }
        // Most triangles meet nothing left unpainted: their rows need no spans worked out.
        const std::pair<std::int64_t, std::int64_t> whole{first, last};
        std::span<const std::pair<std::int64_t, std::int64_t>> runs(&whole, 1);
        if (!_skipped.empty()) {
            Spans(y + boxY, first, last, boxX);
            runs = _spans;
        }
        std::uint8_t* row = _pixels.data + static_cast<std::size_t>(boxY - window.y + y) * _pixels.stride +
                            static_cast<std::size_t>(boxX - window.x) * 4;
        for (const auto& [from, to] : runs) {
            const std::int64_t w0 = w0Row + from * e0x;
            const std::int64_t w1 = w1Row + from * e1x;
            const std::int64_t w2 = w2Row + from * e2x;
            walk.Start(w0 * s20x + w1 * s21x + s2AreaX, w0 * s20y + w1 * s21y + s2AreaY);
            std::uint8_t* out = row + from * 4;
            if (spans) {
                spans->Paint(walk, out, to - from + 1, room - from);
                continue;
            }
            if (!uniform) {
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

void TrianglePainter::Spans(int y, std::int64_t first, std::int64_t last, int left) {
    _spans.clear();
    _gaps.clear();
    for (const RectInt& r : _skipped) {
        if (r.y <= y && y < r.y + r.height) {
            _gaps.emplace_back(r.x - left, r.x + r.width - 1 - left);
        }
    }
    if (_gaps.empty()) {
        _spans.emplace_back(first, last);
        return;
    }
    std::sort(_gaps.begin(), _gaps.end());
    std::int64_t from = first;
    for (const auto& [gapFirst, gapLast] : _gaps) {
        if (from > last) {
            break;
        }
        if (gapFirst > from) {
            _spans.emplace_back(from, std::min(last, gapFirst - 1));
        }
        from = std::max(from, gapLast + 1);
    }
    if (from <= last) {
        _spans.emplace_back(from, last);
    }
}

}  // namespace platform
