#pragma once

#include "ui/controls/KSpriteButton.hpp"

namespace Alpha {

class KSprite;

// The top panel's offer of money for a rewarded video: "+100.000" beside the video icon.
class VungleButton : public KSpriteButton {
public:
    void Load() override;

    // The button takes the colour; the icon keeps its green and takes the alpha.
    void SetColor(platform::Color color) override;

    KSprite* Icon() const { return _icon; }

private:
    KSprite* _icon = nullptr;
};

}  // namespace Alpha
