#pragma once

#include "platform/engine/Rect.hpp"
#include "platform/sprites/BaseSprite.hpp"

namespace platform {

// A sprite of which only a rectangle is drawn: the clip rectangle is in fractions of the
// sprite from its lower left (the whole sprite is (0, 0, 1, 1)), clamped to the sprite.
// A progress bar is a clip of width `value`.
class ClippedSprite : public BaseSprite {
public:
    Rect ClipRect() const { return _clip; }
    void SetClipRect(Rect clip);

protected:
    void FillGeometry(const SpriteDefinition& sprite, Geometry& geometry) const override;

private:
    Rect _clip{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace platform
