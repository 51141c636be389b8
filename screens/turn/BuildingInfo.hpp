#pragma once

#include "screens/turn/BuildingParam.hpp"
#include "ui/controls/KGUI.hpp"

#include <string>

namespace Alpha {

class KSprite;
class KText;

// An icon and a line stating one effect of a building: money (the bank's share in per cent
// below 50,000, the oil derricks' amount from there on), turns, jail cells or reputation.
// The upgrade dialog shows the building's current effect with it.
class BuildingInfo : public KGUI {
public:
    static constexpr float MARGIN = 10.0f;

    // Raises NotImplementedError: the info needs its parameter.
    void Load() override;
    void Load(BuildingParam parameter, int counter);
    void UpdateView(BuildingParam parameter, int counter);
    // "Money", "Turn", "Jail", "Cross"; empty for any other value.
    static std::string GetName(BuildingParam parameter);

    void SetSortingOrder(int order) override;
    void SetLayer(int layer) override;
    // From the icon's left edge to the label's right edge.
    platform::Vector2 Size() const override;
    // Raises NotImplementedError: the size follows the icon and the text.
    void SetSize(platform::Vector2 size) override;

    KSprite* Icon() const { return _icon; }
    KText* Label() const { return _label; }

private:
    KSprite* _icon = nullptr;
    KText* _label = nullptr;
};

}  // namespace Alpha
