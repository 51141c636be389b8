#pragma once

#include "platform/engine/Color32.hpp"
#include "platform/sprites/SpriteDefinition.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace tools {

// One sprite of an atlas recipe: its name, size and a simple drawing.
struct SpriteRecipe {
    enum class Shape { Rect, Rounded, Ellipse, Triangle, Diamond, Frame };

    std::string name;
    int width = 0;
    int height = 0;
    Shape shape = Shape::Rect;
    platform::Color32 fill{255, 255, 255, 255};
    platform::Color32 edge{0, 0, 0, 0};
    int edgeWidth = 0;
    // Corner radius of Rounded, in pixels.
    int radius = 0;
    // A short label or one glyph drawn in the middle, in `ink`; empty: none.
    std::string label;
    platform::Color32 ink{255, 255, 255, 255};
    // Pivot, nine-slice borders and attach points, as the atlas index keeps them.
    platform::SpriteDefinition layout;

    // A shape drawn over the sprite in a box of its own (pixels from the sprite's upper-left
    // corner), so that a picture can be built of simple parts.
    struct Part {
        Shape shape = Shape::Rect;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        platform::Color32 fill{255, 255, 255, 255};
        platform::Color32 edge{0, 0, 0, 0};
        int edgeWidth = 0;
        int radius = 0;
        // Upside down (a triangle then points down).
        bool flipped = false;
    };
    // Drawn in order, after the sprite's own shape and before its label.
    std::vector<Part> parts;
};

// An atlas recipe: a text file with one sprite per line,
//   sprite NAME WIDTHxHEIGHT SHAPE [key=value ...]
// where SHAPE is rect, rounded, ellipse, triangle (pointing up), diamond or frame (an
// outline only), and the keys are fill=#RRGGBB[AA], edge=#RRGGBB[AA], edgeWidth=N,
// radius=N, label="TEXT" (or label=WORD), ink=#RRGGBB[AA], pivot=X,Y (fractions),
// border=L,B,R,T (fractions) and attach=NAME:X:Y (repeatable). Blank lines and lines
// starting with # are comments. A line
//   part SHAPE X,Y,W,H [key=value ...]
// adds a shape to the sprite above it, drawn in the box at (X, Y) (pixels from the upper-left
// corner) W x H in size, with the keys fill, edge, edgeWidth, radius and flip=1 (upside
// down); parts are drawn in their order over the sprite's own shape.
struct AtlasRecipe {
    std::vector<SpriteRecipe> sprites;
};

// Parses the text; every malformed line adds "line N: what is wrong" to `errors` and is
// skipped.
AtlasRecipe ParseAtlasRecipe(std::string_view text, std::vector<std::string>& errors);

}  // namespace tools
