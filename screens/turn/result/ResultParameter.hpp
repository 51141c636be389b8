#pragma once

#include "ui/controls/KGUI.hpp"

#include <string>

namespace Alpha {

class KSprite;
class KText;

// An icon and a value side by side, 10 units apart, the pair centred on the control: the
// result screen's turns, regions and money rows.
class ResultParameter : public KGUI {
public:
    static constexpr float MARGIN = 5.0f;

    // The icon from the gameplay atlas, the label in "Fonts/Stavrel" 36.
    void Load(const std::string& icon, const std::string& label, platform::Color color);
    // Refused: the parameter needs its icon and value.
    void Load() override;

    // Label width + icon width + MARGIN by the larger height; setting is refused.
    platform::Vector2 Size() const override;
    void SetSize(platform::Vector2 size) override;
    void SetSortingOrder(int order) override;
    void SetLayer(int layer) override;

    KSprite* Icon() const { return _icon; }
    KText* Label() const { return _label; }

private:
    KSprite* _icon = nullptr;
    KText* _label = nullptr;
};

}  // namespace Alpha
