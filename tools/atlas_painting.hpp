#pragma once

#include "platform/engine/RectInt.hpp"
#include "platform/render/Image.hpp"
#include "tools/AtlasRecipe.hpp"

#include <optional>
#include <utility>
#include <vector>

namespace platform {
class GlyphSource;
}

namespace tools {

// Draws a recipe's sprite: its shape anti-aliased (4 x 4 samples a pixel), filled and
// edged, and its label centred in `font` at the largest size that fits 90% of the
// sprite (none when `font` is null). The same recipe always gives the same pixels.
platform::Image PaintSprite(const SpriteRecipe& sprite, platform::GlyphSource* font);

// The smallest box holding every pixel of `image` that is not fully transparent; empty
// when there is none.
platform::RectInt PaintedBounds(const platform::Image& image);

// Places cells of the given sizes on a page `pageWidth` wide, `padding` texels apart and
// from the edges (tallest first, each at the lowest place it fits, leftmost among equals);
// answers their upper-left corners in the given order and the page's height, or none when
// a cell is wider than the page.
struct Packing {
    std::vector<std::pair<int, int>> corners;
    int height = 0;
};
std::optional<Packing> PackCells(const std::vector<std::pair<int, int>>& sizes, int pageWidth, int padding);

// Of the pages of the given widths (ascending) on which the cells pack no taller than
// `maxHeight`, the one of fewest texels (the narrower among equals): GPUs and the software
// renderer alike fail on textures beyond a side limit, so an atlas grows wider rather than
// past it. None when no page holds the cells.
struct Page {
    int width = 0;
    Packing packing;
};
std::optional<Page> PackPage(const std::vector<std::pair<int, int>>& sizes, const std::vector<int>& widths,
                             int maxHeight, int padding);

}  // namespace tools
