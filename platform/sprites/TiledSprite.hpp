#pragma once

#include "platform/engine/Vector2.hpp"
#include "platform/sprites/BaseSprite.hpp"
#include "platform/sprites/SpriteAnchor.hpp"

namespace platform {

// A sprite repeated to fill a size: whole copies from the lower left, the last row and
// column cut to fit. At most MaxTiles copies are drawn, so a mistaken size cannot flood
// the frame.
class TiledSprite : public BaseSprite {
public:
    static constexpr int MaxTiles = 4096;

    Vector2 Dimensions() const { return _dimensions; }
    void SetDimensions(Vector2 dimensions);
    SpriteAnchor Anchor() const { return _anchor; }
    void SetAnchor(SpriteAnchor anchor);

protected:
    void FillGeometry(const SpriteDefinition& sprite, Geometry& geometry) const override;

private:
    Vector2 _dimensions{64.0f, 64.0f};
    SpriteAnchor _anchor = SpriteAnchor::LowerLeft;
};

}  // namespace platform
