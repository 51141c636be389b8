#pragma once

#include "platform/render/Image.hpp"
#include "platform/sprites/SpriteDefinition.hpp"

#include <optional>
#include <vector>

namespace tools {

// An atlas's page and its sprites' definitions, cells and margins set.
struct AtlasPage {
    platform::Image page;
    std::vector<platform::SpriteDefinition> sprites;
};

// Lays painted sprites on the page of fewest texels no side of which passes `maxSide`,
// cells one transparent texel apart and from the page's edges. A nine-slice sprite (one with
// borders: they are fractions of its whole cell) keeps its whole cell; any other keeps only
// the bounds of its painted texels and a transparent texel around them, the rest of its
// transparent margins cut off (an empty picture keeps none). Each sprite's name, pivot, borders and attach points are its layout's. None when
// the cells do not fit such a page.
std::optional<AtlasPage> LayAtlasPage(const std::vector<platform::SpriteDefinition>& layouts,
                                      const std::vector<platform::Image>& pictures, int maxSide);

}  // namespace tools
