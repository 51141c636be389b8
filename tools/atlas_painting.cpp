/*
 * Turns sprite recipes into pixels and finds room for the results on an atlas page. PaintSprite
 * lays the base shape, then the parts, then the label over one image; shapes are sampled through
 * Inside, averaged by Accumulator and blended by Over. PaintedBounds measures what was drawn, so
 * that a caller can trim it. PackCells places cell sizes on a page of one width, and PackPage runs
 * it for a list of widths and keeps the smallest result. No state outlives a call, so equal inputs
 * give equal output.
 */
#include "tools/atlas_painting.hpp"

#include "platform/io/utf8.hpp"
#include "platform/sprites/GlyphSource.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tools {

namespace {

using platform::Color32;
using platform::Image;
using Shape = SpriteRecipe::Shape;

constexpr int Samples = 4;

// Whether (x, y) lies in the shape drawn in the box [x0, x1] x [y0, y1] (y down).
bool Inside(Shape shape, float x, float y, float x0, float y0, float x1, float y1, float radius) {
    // An empty or inverted box holds nothing. This also guards the divisions by `rx`, `ry` and the
    // box's height below.
    if (x < x0 || x > x1 || y < y0 || y > y1 || x1 <= x0 || y1 <= y0) {
        return false;
    }
    const float cx = (x0 + x1) * 0.5f;
    const float cy = (y0 + y1) * 0.5f;
    const float rx = (x1 - x0) * 0.5f;
    const float ry = (y1 - y0) * 0.5f;
    switch (shape) {
        case Shape::Rect:
        case Shape::Frame:
            return true;
        case Shape::Rounded: {
            // The radius is held to half the shorter side, so a larger one gives fully round ends.
            // `dx` and `dy` measure how far the point lies beyond the corner circle's centre, 0
            // along the straight sides. In a 20 x 10 box with radius 3, a point (9, 4) from the
            // centre gives 2 and 2, and 8 <= 9 is inside; the box's corner gives 3 and 3, and 18
            // is outside.
            const float r = std::min({radius, rx, ry});
            const float dx = std::max(std::abs(x - cx) - (rx - r), 0.0f);
            const float dy = std::max(std::abs(y - cy) - (ry - r), 0.0f);
            return dx * dx + dy * dy <= r * r;
        }
        case Shape::Ellipse: {
            const float dx = (x - cx) / rx;
            const float dy = (y - cy) / ry;
            return dx * dx + dy * dy <= 1.0f;
        }
        case Shape::Triangle:
            // Apex at the top middle, base along the bottom.
            return std::abs(x - cx) <= rx * (y - y0) / (y1 - y0);
        case Shape::Diamond:
            // The two distances, as shares of the half sides, add up to 1 along the slanted edge.
            return std::abs(x - cx) / rx + std::abs(y - cy) / ry <= 1.0f;
    }
    return false;
}

// Averages a pixel's samples with colour weighted by alpha, so samples that hit nothing thin the
// pixel out without darkening it. If 8 of 16 samples are opaque red, `a` is 0.5 and `r` 127.5;
// Result divides them back to red 255 with alpha 128.
struct Accumulator {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    void Add(Color32 c, float weight) {
        const float alpha = c.a / 255.0f * weight;
        r += c.r * alpha;
        g += c.g * alpha;
        b += c.b * alpha;
        a += alpha;
    }
    Color32 Result() const {
        // No sample hit, or only clear ones: this avoids dividing by zero below.
        if (a <= 0.0f) {
            return {0, 0, 0, 0};
        }
        auto channel = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
        return {channel(r / a), channel(g / a), channel(b / a), channel(a * 255.0f)};
    }
};

// Blends straight (not premultiplied) colours: the bottom shows through by what the top leaves
// uncovered, and the sum is divided by the joint alpha. Over an empty pixel the top keeps its own
// colour and alpha, so antialiased edges gain no dark rim.
Color32 Over(Color32 top, Color32 bottom) {
    const float ta = top.a / 255.0f;
    const float ba = bottom.a / 255.0f;
    const float a = ta + ba * (1.0f - ta);
    if (a <= 0.0f) {
        return {0, 0, 0, 0};
    }
    auto mix = [&](std::uint8_t t, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::clamp((t * ta + b * ba * (1.0f - ta)) / a, 0.0f, 255.0f) +
                                         0.5f);
    };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b),
            static_cast<std::uint8_t>(a * 255.0f + 0.5f)};
}

// Starts at 6/10 of the sprite's height (24 for a height of 40) and goes down a size at a time
// until the summed advances fit 9/10 of its width. Size 6 is taken even when too wide, so the loop
// ends by drawing.
void PaintLabel(Image& image, const SpriteRecipe& sprite, platform::GlyphSource& font) {
    const std::u32string text = platform::DecodeUtf8(sprite.label);
    for (int size = std::max(sprite.height * 6 / 10, 6); size >= 6; --size) {
        std::vector<platform::GlyphBitmap> glyphs;
        int width = 0;
        for (const char32_t c : text) {
            // A character the font cannot render is left out and takes no width.
            if (auto glyph = font.Render(c, size)) {
                width += glyph->advance;
                glyphs.push_back(std::move(*glyph));
            }
        }
        const platform::FaceMetrics metrics = font.Metrics(size);
        if (width > sprite.width * 9 / 10 && size > 6) {
            continue;
        }
        int pen = (sprite.width - width) / 2;
        // The baseline that centres the capitals' height (about 0.7 of the ascent).
        const int baseline = (sprite.height + metrics.ascent * 7 / 10) / 2;
        for (const platform::GlyphBitmap& glyph : glyphs) {
            for (int y = 0; y < glyph.image.Height(); ++y) {
                for (int x = 0; x < glyph.image.Width(); ++x) {
                    // `minX` shifts the glyph from the pen, and `maxY` is its top row's height
                    // above the baseline, hence subtracted as y runs down.
                    const int px = pen + glyph.minX + x;
                    const int py = baseline - glyph.maxY + y;
                    Color32 ink = sprite.ink;
                    // The glyph's alpha is its coverage and scales the ink's own: ink at 200 under
                    // coverage 128 gives 100.
                    ink.a = static_cast<std::uint8_t>(ink.a * glyph.image.GetPixel(x, y).a / 255);
                    image.SetPixel(px, py, Over(ink, image.GetPixel(px, py)));
                }
            }
            pen += glyph.advance;
        }
        return;
    }
}

// Draws a shape in its box over what the image already holds, anti-aliased with 4 x 4
// samples a pixel: the edge where the shape inset by the edge width ends, the fill inside.
void PaintPart(Image& image, const SpriteRecipe::Part& part) {
    const float x0 = static_cast<float>(part.x);
    const float y0 = static_cast<float>(part.y);
    const float x1 = x0 + static_cast<float>(part.width);
    const float y1 = y0 + static_cast<float>(part.height);
    const float e = static_cast<float>(part.edgeWidth);
    const float radius = static_cast<float>(part.radius);
    const float weight = 1.0f / (Samples * Samples);
    // Only the loop is clipped to the image. The samples below are still tested against the whole
    // box, so a part hanging over the edge is cut off there, not squeezed.
    const int left = std::max(part.x, 0);
    const int top = std::max(part.y, 0);
    const int right = std::min(part.x + part.width, image.Width());
    const int bottom = std::min(part.y + part.height, image.Height());
    for (int py = top; py < bottom; ++py) {
        for (int px = left; px < right; ++px) {
            Accumulator pixel;
            for (int sy = 0; sy < Samples; ++sy) {
                for (int sx = 0; sx < Samples; ++sx) {
                    const float x = static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / Samples;
                    float y = static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / Samples;
                    if (part.flipped) {
                        // Mirrors the sample about the box's middle height, which turns a
                        // triangle's apex downwards.
                        y = y0 + y1 - y;
                    }
                    if (!Inside(part.shape, x, y, x0, y0, x1, y1, radius)) {
                        continue;
                    }
                    // The same shape in a box smaller by `e` on each side, its radius reduced to
                    // match: a 10 x 10 box with edge 2 and radius 5 has a 6 x 6 inside with radius
                    // 3. With edge 0 both tests agree and all is fill; an edge so wide that the
                    // inner box vanishes leaves all edge.
                    const bool inner =
                        Inside(part.shape, x, y, x0 + e, y0 + e, x1 - e, y1 - e, std::max(radius - e, 0.0f));
                    if (!inner) {
                        pixel.Add(part.edge, weight);
                    } else if (part.shape != Shape::Frame) {
                        pixel.Add(part.fill, weight);
                    }
                }
            }
            // The accumulated colour covers the pixel by its alpha: laid over what is there.
            image.SetPixel(px, py, Over(pixel.Result(), image.GetPixel(px, py)));
        }
    }
}

}  // namespace

Image PaintSprite(const SpriteRecipe& sprite, platform::GlyphSource* font) {
    Image image(sprite.width, sprite.height);
    // The base shape is painted as a part filling the whole sprite, so both kinds share one
    // drawing path.
    PaintPart(image, {sprite.shape, 0, 0, sprite.width, sprite.height, sprite.fill, sprite.edge, sprite.edgeWidth,
                      sprite.radius, false});
    for (const SpriteRecipe::Part& part : sprite.parts) {
        PaintPart(image, part);
    }
    if (font != nullptr && !sprite.label.empty()) {
        PaintLabel(image, sprite, *font);
    }
    return image;
}

// The bounds start inside out, so the first painted pixel sets all four. `right` and `bottom` are
// exclusive; with nothing painted `right` stays 0 and the empty box is returned.
platform::RectInt PaintedBounds(const Image& image) {
    int left = image.Width();
    int top = image.Height();
    int right = 0;
    int bottom = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            if (image.GetPixel(x, y).a != 0) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
        }
    }
    if (right <= left) {
        return {};
    }
    return {left, top, right - left, bottom - top};
}

std::optional<Packing> PackCells(const std::vector<std::pair<int, int>>& sizes, int pageWidth, int padding) {
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Equal sizes keep their given order, so the layout is repeatable.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return sizes[a].second != sizes[b].second ? sizes[a].second > sizes[b].second
                                                  : sizes[a].first > sizes[b].first;
    });
    // Each cell takes its size plus the padding to its right and below, on a page whose
    // upper and left edges are padded; the skyline is the lowest free row across the page,
    // in runs of equal height from the left.
    struct Run {
        int x;
        int y;
        int width;
    };
    // The padding on the left is taken off here and added back to each corner, so skyline
    // positions count from 0. On a 64 wide page with padding 1, two 30 x 20 cells take 31 x 21
    // each out of 63 and land at (1, 1) and (32, 1); the page is 22 high.
    const int usable = pageWidth - padding;
    std::vector<Run> skyline{{0, 0, usable}};
    Packing packing;
    packing.corners.resize(sizes.size());
    int bottom = 0;
    for (const std::size_t i : order) {
        const int w = sizes[i].first + padding;
        const int h = sizes[i].second + padding;
        if (w > usable) {
            return std::nullopt;
        }
        // The lowest place (leftmost among equals) where the cell rests on the skyline.
        std::size_t bestRun = skyline.size();
        int bestY = 0;
        // Runs go from left to right, so once the cell would pass the right edge no later run can
        // hold it. The first run starts at 0 and the width was checked above, so a place is always
        // found.
        for (std::size_t r = 0; r < skyline.size() && skyline[r].x + w <= usable; ++r) {
            int y = 0;
            for (std::size_t s = r; s < skyline.size() && skyline[s].x < skyline[r].x + w; ++s) {
                // The cell must clear the highest run beneath it; space under it above lower runs
                // is lost.
                y = std::max(y, skyline[s].y);
            }
            if (bestRun == skyline.size() || y < bestY) {
                bestRun = r;
                bestY = y;
            }
        }
        const int x = skyline[bestRun].x;
        packing.corners[i] = {x + padding, bestY + padding};
        bottom = std::max(bottom, bestY + h);
        // The runs under the cell give way to one run on its top.
        std::vector<Run> next(skyline.begin(), skyline.begin() + static_cast<std::ptrdiff_t>(bestRun));
        next.push_back({x, bestY + h, w});
        // A run reaching past the cell's right side keeps that remainder at its old height. A cell
        // 20 wide over runs 0 to 10 and 10 to 40 leaves a run from 20 to 40.
        for (std::size_t s = bestRun; s < skyline.size(); ++s) {
            const int end = skyline[s].x + skyline[s].width;
            if (end > x + w) {
                const int from = std::max(skyline[s].x, x + w);
                next.push_back({from, skyline[s].y, end - from});
            }
        }
        skyline.clear();
        for (const Run& run : next) {
            // Joins neighbours of equal height, so that two runs side by side always differ in
            // height.
            if (!skyline.empty() && skyline.back().y == run.y) {
                skyline.back().width += run.width;
            } else {
                skyline.push_back(run);
            }
        }
    }
    // Cells carry padding on the right and below only; this adds the page's top margin.
    packing.height = bottom + padding;
    return packing;
}

std::optional<Page> PackPage(const std::vector<std::pair<int, int>>& sizes, const std::vector<int>& widths,
                             int maxHeight, int padding) {
    std::optional<Page> best;
    for (const int width : widths) {
        std::optional<Packing> packing = PackCells(sizes, width, padding);
        if (!packing || packing->height > maxHeight) {
            continue;
        }
        const long long area = static_cast<long long>(width) * packing->height;
        // The strict comparison keeps the earlier width on a tie, the narrower one as widths
        // ascend: 64 x 128 stays when 128 x 64 comes up.
        if (!best || area < static_cast<long long>(best->width) * best->packing.height) {
            best = Page{width, std::move(*packing)};
        }
    }
    return best;
}

}  // namespace tools
