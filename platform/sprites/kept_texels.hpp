#pragma once

#include "platform/engine/Vector2.hpp"

#include <optional>

namespace platform {

struct SpriteDefinition;

// An upright quad of a sprite's drawing: its lower-left and upper-right corners in units and
// the uv shown there, laid over the sprite's painted cell.
struct SpriteQuad {
    Vector2 low;
    Vector2 high;
    Vector2 uvLow;
    Vector2 uvHigh;
};

// The part of `quad` that shows texels the atlas kept of a trimmed sprite: the same texels
// at the same place, with the cut (transparent) margins left out; none when it shows none of
// them. A sprite that was not trimmed answers the quad as it is.
std::optional<SpriteQuad> KeptPart(const SpriteDefinition& sprite, const SpriteQuad& quad);

}  // namespace platform
