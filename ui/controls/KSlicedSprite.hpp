#pragma once

#include "ui/controls/KSprite.hpp"

#include "platform/sprites/SpriteAnchor.hpp"

namespace platform {
class SlicedSprite;
}

namespace Alpha {

// A nine-sliced atlas sprite stretched to any size without distorting its borders:
// panels, frames and the body of the simple buttons. Anchored at its middle centre.
class KSlicedSprite : public KSprite {
public:
    void Load(const std::string& collection, const std::string& sprite) override;
    using KSprite::Load;

    platform::SlicedSprite* Sliced() const;

    // The dimensions it was last given, whatever the picture's own size.
    platform::Vector2 Size() const override;
    void SetSize(platform::Vector2 size) override;
    // Fractions of the sprite (left, bottom, right, top).
    void SetBorder(float left, float bottom, float right, float top);
    platform::SpriteAnchor Anchor() const;
    void SetAnchor(platform::SpriteAnchor anchor);

protected:
    platform::BaseSprite& AddSprite() override;
};

}  // namespace Alpha
