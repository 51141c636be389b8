#pragma once

#include "platform/engine/RectInt.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"

#include <string>
#include <vector>

namespace platform {

// A named point of a sprite that other objects attach to (a badge on a button, the
// flame of a card), relative to the sprite's pivot in its own units; angle in degrees.
struct SpriteAttachPoint {
    std::string name;
    Vector3 position;
    float angle = 0.0f;
};

// One sprite of an atlas: where its pixels are on the atlas page and how it is laid out.
// Sizes are in world units at scale 1 (the atlases are drawn at the design resolution,
// one texel to one unit, so `size` is the painted cell's size except for placeholders).
struct SpriteDefinition {
    std::string name;
    // The texels kept on the page, from the page's upper left. The baker cuts a cell's fully
    // transparent margins off (an empty cell keeps none): the cell as painted reaches
    // `trimLeft` texels left of `cell`, `trimTop` above it and so on. Sprites are laid out
    // and drawn as the painted cell; only the texels kept are sampled.
    RectInt cell;
    int trimLeft = 0;
    int trimTop = 0;
    int trimRight = 0;
    int trimBottom = 0;
    Vector2 size;
    // The point the sprite is placed by, in fractions of its size from its lower left.
    Vector2 pivot{0.5f, 0.5f};
    // Nine-slice borders in fractions of the sprite: left, bottom, right, top.
    float borderLeft = 0.0f;
    float borderBottom = 0.0f;
    float borderRight = 0.0f;
    float borderTop = 0.0f;
    std::vector<SpriteAttachPoint> attachPoints;
    // The painted cell's corners in uv (from the page's lower left; beyond the kept texels
    // when trimmed), and the kept texels' corners, set by the atlas.
    Vector2 uvMin;
    Vector2 uvMax;
    Vector2 keptUvMin;
    Vector2 keptUvMax;

    bool Trimmed() const { return trimLeft != 0 || trimTop != 0 || trimRight != 0 || trimBottom != 0; }
    // The cell as painted, on the page's texel grid (it may overlap other cells' texels).
    RectInt PaintedCell() const {
        return {cell.x - trimLeft, cell.y - trimTop, cell.width + trimLeft + trimRight,
                cell.height + trimTop + trimBottom};
    }
};

}  // namespace platform
