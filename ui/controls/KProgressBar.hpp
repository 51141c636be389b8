#pragma once

#include "ui/controls/KSprite.hpp"

#include <functional>

namespace platform {
class ClippedSprite;
}

namespace Alpha {

// A sprite as the background with a copy in front ("Bar") clipped from the left to the
// fraction Value. Value is kept as given; only the drawn width is clamped to 0..1.
class KProgressBar : public KSprite {
public:
    void Load(const std::string& collection, const std::string& sprite) override;
    using KSprite::Load;

    float Value() const { return _value; }
    void SetValue(float value);
    platform::Color BarColor() const;
    void SetBarColor(platform::Color color);
    platform::ClippedSprite* Bar() const { return _bar; }

    // Moves Value by boostValue over 40 frames (linearly), then calls callback one frame
    // later. Stops with the control's object.
    void Boost(float boostValue, std::function<void()> callback = nullptr);

    void SetSortingOrder(int order) override;
    void SetLayer(int layer) override;

private:
    void UpdateBar();

    platform::ClippedSprite* _bar = nullptr;
    float _value = 0.0f;
};

}  // namespace Alpha
