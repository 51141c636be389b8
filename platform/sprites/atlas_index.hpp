#pragma once

#include "platform/sprites/SpriteDefinition.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The JSON index of an atlas, beside its PNG page:
//   {"page": "Gameplay.png",
//    "sprites": [{"name": "Rect", "x": 0, "y": 0, "w": 64, "h": 64,
//                 "trim": [3, 0, 5, 1], "pivot": [0.5, 0.5], "border": [0.25, 0.25, 0.25, 0.25],
//                 "attach": [{"name": "icon", "x": 0, "y": 10, "z": 0, "angle": 0}]}]}
// Cells are in texels from the page's upper left; "trim" (the transparent margins cut off
// the painted cell: left, top, right, bottom in texels, default none), "pivot" (fractions
// from the lower left, default centre), "border" (left, bottom, right, top in fractions,
// default none) and "attach" may be left out. A sprite's size is its painted cell's size.
struct AtlasIndex {
    std::string page;
    std::vector<SpriteDefinition> sprites;
};

// None, with `error` saying what is wrong, when the text is not such an index.
std::optional<AtlasIndex> ParseAtlasIndex(std::string_view text, std::string& error);
std::string WriteAtlasIndex(const AtlasIndex& index);

}  // namespace platform
