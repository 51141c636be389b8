/*
 * Paints triangles straight into the pixels of the renderer's screen surface, following SDL's own
 * shading rules. Draw and DrawBlended both go through Paint, which first has Surface check the
 * whole list and the pixel format, so a refusal returns false before a pixel is touched. Paint
 * then flushes SDL's queued drawing, works out the clip, and hands each triangle to a flat, shaded
 * or blended painter. These share ForEachSpan, which walks the rows, and the last two also
 * ForEachShadedSpan, which adds the stepped colours.
 */
#include "platform/backend/sdl/SdlFlatTriangles.hpp"

#include "platform/backend/sdl/Divisor.hpp"
#include "platform/backend/sdl/Quotient.hpp"
#include "platform/backend/sdl/TriangleRows.hpp"
#include "platform/backend/sdl/screen_rows.hpp"
#include "platform/backend/sdl/sdl_screen.hpp"
#include "platform/backend/sdl/sdl_triangle_rules.hpp"
#include "platform/render/DamageArea.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

namespace {

bool OneColour(const RenderVertex& v0, const RenderVertex& v1, const RenderVertex& v2) {
    return v0.color == v1.color && v1.color == v2.color;
}

// Three channels of eight bits each, as SDL_MapRGBA packs them with its losses of 0.
bool WholeChannels(const SDL_PixelFormat& format) {
    // A shaded pixel is put together by shifts alone, which holds only where no channel drops low
    // bits.
    return format.Rloss == 0 && format.Gloss == 0 && format.Bloss == 0;
}

// Calls `paint(row, y, first, last)` for each row of the box with pixels SDL fills: the
// surface's row, pointing at the box's left edge, and the span's ends counted from it; then
// blends the veil, if any, over what of the span it spans.
template <typename PaintSpan>
void ForEachSpan(const TriangleSetup& setup, SDL_Surface& surface, const SdlFlatTriangles::Veil* veil, PaintSpan paint) {
    TriangleRows rows(setup);
    // The rows step in the loop header, so a row skipped for an empty span still moves `rows` on
    // along with y.
    for (int y = 0; y < setup.box.height; ++y, rows.NextRow()) {
        const std::int64_t first = rows.First();
        const std::int64_t last = rows.Last();
        if (first > last) {
            continue;
        }
        const int screenY = setup.box.y + y;
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface.pixels) +
                                                     static_cast<std::ptrdiff_t>(screenY) * surface.pitch) +
                    setup.box.x;
        // Painting comes before the veil, which blends with what is already in the row. Where
        // opaque triangles overlap, the later one covers the earlier one's veil too, so the veil
        // shows once.
        paint(row, y, first, last);
        if (veil == nullptr || screenY < veil->area.y || screenY >= veil->area.y + veil->area.height) {
            continue;
        }
        // `last` is inclusive and `right` is not. With the box at x 10, a span of 2 to 7 and a
        // veil from x 15, 10 wide, left is 15 and right 18: three pixels, from the veil's first
        // texel onto row + 5.
        const std::int64_t left = std::max<std::int64_t>(setup.box.x + first, veil->area.x);
        const std::int64_t right = std::min<std::int64_t>(setup.box.x + last + 1, veil->area.x + veil->area.width);
        if (left < right) {
            const auto* texels = reinterpret_cast<const std::uint32_t*>(
                                     static_cast<const std::uint8_t*>(veil->texels) +
                                     static_cast<std::ptrdiff_t>(screenY - veil->area.y) * veil->pitch) +
                                 (left - veil->area.x);
            BlendRow(texels, row + (left - setup.box.x), static_cast<int>(right - left));
        }
    }
}

// SDL shades a pixel with the corners' colours weighted by its unbiased edge functions over
// the area, truncated (never negative inside): along a row each channel's numerator grows
// by a constant, so its quotient is stepped rather than divided out at every pixel.
// `paint(row, first, last, shade)` paints the span, `shade(k)` the channel k's (red, green,
// blue, alpha) value at its next pixel.
template <typename PaintShadedSpan>
void ForEachShadedSpan(const TriangleSetup& setup, const RenderVertex& v0, const RenderVertex& v1,
                       const RenderVertex& v2, SDL_Surface& surface, const SdlFlatTriangles::Veil* veil, int channelCount,
                       PaintShadedSpan paint) {
    const std::uint8_t Color32::*channels[4] = {&Color32::r, &Color32::g, &Color32::b, &Color32::a};
    const auto numerator = [&](int k, std::int64_t w0, std::int64_t w1, std::int64_t w2) {
        const auto m = channels[k];
        return w0 * v0.color.*m + w1 * v1.color.*m + w2 * v2.color.*m;
    };
    // Each Quotient keeps a reference to this divisor, so it has to outlive them.
    const Divisor byArea(setup.area);
    // Moving one pixel right changes the edge functions by e0x, e1x and e2x, so the same weighting
    // of those gives each channel's step. With an area of 16 and reds of 0, 160 and 0, an e1x of 1
    // steps the numerator by 160, ten levels a pixel.
    Quotient shade[4] = {{numerator(0, setup.e0x, setup.e1x, setup.e2x), byArea},
                         {numerator(1, setup.e0x, setup.e1x, setup.e2x), byArea},
                         {numerator(2, setup.e0x, setup.e1x, setup.e2x), byArea},
                         {numerator(3, setup.e0x, setup.e1x, setup.e2x), byArea}};
    ForEachSpan(setup, surface, veil, [&](std::uint32_t* row, int y, std::int64_t first, std::int64_t last) {
        // Edge functions at the span's first pixel, reached from the box's corner by y rows and
        // `first` columns.
        const std::int64_t w0 = setup.w0 + static_cast<std::int64_t>(y) * setup.e0y + first * setup.e0x;
        const std::int64_t w1 = setup.w1 + static_cast<std::int64_t>(y) * setup.e1y + first * setup.e1x;
        const std::int64_t w2 = setup.w2 + static_cast<std::int64_t>(y) * setup.e2y + first * setup.e2x;
        for (int k = 0; k < channelCount; ++k) {
            shade[k].Start(numerator(k, w0, w1, w2));
        }
        // Each call of `shade(k)` also steps the channel on, so a painter must ask once per pixel
        // for each channel it uses, from `first` to `last` with none left out.
        paint(row, first, last, [&](int k) {
            const auto value = static_cast<std::uint32_t>(shade[k].Value());
            shade[k].Next();
            return value;
        });
    });
}

void PaintShaded(const TriangleSetup& setup, const RenderVertex& v0, const RenderVertex& v1, const RenderVertex& v2,
                 SDL_Surface& surface, const SdlFlatTriangles::Veil* veil) {
    const SDL_PixelFormat& format = *surface.format;
    // The opaque alpha bits in the surface's layout, or none where the format has no alpha; the
    // colour channels are then or-ed in.
    const std::uint32_t alpha = SDL_MapRGBA(&format, 0, 0, 0, 255);
    const int shifts[3] = {format.Rshift, format.Gshift, format.Bshift};
    ForEachShadedSpan(setup, v0, v1, v2, surface, veil, 3,
                      [&](std::uint32_t* row, std::int64_t first, std::int64_t last, const auto& shade) {
                          for (std::int64_t x = first; x <= last; ++x) {
                              std::uint32_t color = alpha;
                              for (int k = 0; k < 3; ++k) {
                                  color |= shade(k) << shifts[k];
                              }
                              row[x] = color;
                          }
                      });
}

// Blended, SDL shades the triangle into a clear picture of its box in ARGB8888, then blends
// that on as it blends a copy: its clear pixels leave the screen as it is.
void BlendShaded(const TriangleSetup& setup, const RenderVertex& v0, const RenderVertex& v1, const RenderVertex& v2,
                 SDL_Surface& surface, std::vector<std::uint32_t>& span) {
    ForEachShadedSpan(setup, v0, v1, v2, surface, nullptr, 4,
                      [&](std::uint32_t* row, std::int64_t first, std::int64_t last, const auto& shade) {
                          // The buffer is lent by the caller and reused from row to row, so it
                          // allocates only when a span is longer than those before.
                          span.resize(static_cast<std::size_t>(last - first + 1));
                          for (std::uint32_t& texel : span) {
                              const std::uint32_t r = shade(0);
                              const std::uint32_t g = shade(1);
                              const std::uint32_t b = shade(2);
                              // ARGB8888 as a whole word: alpha 128 with full red gives
                              // 0x80FF0000. The colour is not multiplied by the alpha here.
                              texel = shade(3) << 24 | r << 16 | g << 8 | b;
                          }
                          BlendRow(span.data(), row + first, static_cast<int>(span.size()));
                      });
}

void PaintFlat(const TriangleSetup& setup, const RenderVertex& v0, SDL_Surface& surface,
               const SdlFlatTriangles::Veil* veil) {
    // One packed colour serves the whole triangle, so the format may drop low bits here:
    // SDL_MapRGBA sees to them.
    const std::uint32_t color = SDL_MapRGBA(surface.format, v0.color.r, v0.color.g, v0.color.b, v0.color.a);
    ForEachSpan(setup, surface, veil, [color](std::uint32_t* row, int, std::int64_t first, std::int64_t last) {
        std::fill(row + first, row + last + 1, color);
    });
}

}  // namespace

// Returns the surface to paint on only if every triangle qualifies; one bad index or unsuitable
// vertex refuses the list, so the caller never gets half of it painted.
SDL_Surface* SdlFlatTriangles::Surface(std::span<const RenderVertex> vertices, std::span<const int> indices,
                                       bool blended) const {
    if (indices.empty() || indices.size() % 3 != 0) {
        return nullptr;
    }
    bool shaded = false;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        for (std::size_t k = 0; k < 3; ++k) {
            if (indices[i + k] < 0 || static_cast<std::size_t>(indices[i + k]) >= vertices.size()) {
                return nullptr;
            }
            const RenderVertex& v = vertices[static_cast<std::size_t>(indices[i + k])];
            // Written as a negated less-than so that a NaN coordinate, for which such a comparison
            // is false, is refused as well.
            if ((!blended && v.color.a != 255) || !(std::abs(v.x) < MaxCoordinate && std::abs(v.y) < MaxCoordinate)) {
                return nullptr;
            }
        }
        const bool one = OneColour(vertices[static_cast<std::size_t>(indices[i])],
                                   vertices[static_cast<std::size_t>(indices[i + 1])],
                                   vertices[static_cast<std::size_t>(indices[i + 2])]);
        // Blended, SDL fills a triangle of one colour otherwise.
        if (blended && one) {
            return nullptr;
        }
        shaded = shaded || !one;
    }
    SDL_Surface* surface = StraightSurface(_renderer, _screen);
    if (surface == nullptr || (shaded && !WholeChannels(*surface->format)) ||
        (blended && !Blends(SDL_PIXELFORMAT_ARGB8888))) {
        return nullptr;
    }
    return surface;
}

bool SdlFlatTriangles::Blends(std::uint32_t texels) const {
    const SDL_Surface* surface = StraightSurface(_renderer, _screen);
    if (surface == nullptr) {
        return false;
    }
    const std::uint32_t screen = surface->format->format;
    // RGB888 keeps its channels at the same bits as ARGB8888 with the top byte unused, so ARGB
    // texels fit both; ABGR texels need an ABGR screen.
    return ((texels == SDL_PIXELFORMAT_ARGB8888 || texels == SDL_PIXELFORMAT_ABGR8888) && texels == screen) ||
           (texels == SDL_PIXELFORMAT_ARGB8888 && screen == SDL_PIXELFORMAT_RGB888);
}

bool SdlFlatTriangles::Draw(std::span<const RenderVertex> vertices, std::span<const int> indices, const Veil* veil) {
    return Paint(vertices, indices, false, veil);
}

bool SdlFlatTriangles::DrawBlended(std::span<const RenderVertex> vertices, std::span<const int> indices) {
    return Paint(vertices, indices, true, nullptr);
}

bool SdlFlatTriangles::Paint(std::span<const RenderVertex> vertices, std::span<const int> indices, bool blended,
                             const Veil* veil) {
    SDL_Surface* surface = Surface(vertices, indices, blended);
    if (surface == nullptr) {
        return false;
    }
    // The painters do no clipping of their own; `within` is what SetUpTriangle is given to keep
    // them on the surface and inside the clip.
    RectInt within{0, 0, surface->w, surface->h};
    if (SDL_RenderIsClipEnabled(_renderer)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(_renderer, &clip);
        within = Intersection(within, {clip.x, clip.y, clip.w, clip.h});
    }
    // What SDL was given before lands first, beneath the triangles.
    SDL_RenderFlush(_renderer);
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        const RenderVertex& v0 = vertices[static_cast<std::size_t>(indices[i])];
        const RenderVertex& v1 = vertices[static_cast<std::size_t>(indices[i + 1])];
        const RenderVertex& v2 = vertices[static_cast<std::size_t>(indices[i + 2])];
        TriangleSetup setup;
        // A triangle SetUpTriangle turns down is passed over; the call still returns true.
        if (!SetUpTriangle(v0, v1, v2, within, setup)) {
            continue;
        }
        if (blended) {
            BlendShaded(setup, v0, v1, v2, *surface, _span);
        } else if (OneColour(v0, v1, v2)) {
            PaintFlat(setup, v0, *surface, veil);
        } else {
            PaintShaded(setup, v0, v1, v2, *surface, veil);
        }
    }
    return true;
}

}  // namespace platform
