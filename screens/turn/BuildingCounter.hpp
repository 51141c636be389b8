#pragma once

#include "screens/turn/IBuildingCounter.hpp"
#include "ui/controls/KSprite.hpp"

#include <string>

namespace Alpha {

class KText;

// A building's small picture with its level in a badge on its corner: the turn report's
// header and the world map's region information. It changes only through UpdateValue.
class BuildingCounter : public KSprite, public IBuildingCounter {
public:
    // Raises NotSupportedError: the counter needs its building.
    void Load() override;
    // The region id is not needed here.
    void Load(Building& building, int regionId = -1) override;
    using KSprite::Load;
    void UpdateValue(const Building& building);
    // "{Key}Small", with "Inactive" while the building is not built.
    static std::string GetSpriteName(const Building& building);

    // Tints the picture; the badge stays white and the number keeps its dark ink, both
    // taking only the alpha, so a fade never turns the number white on a white badge.
    void SetColor(platform::Color color) override;

    KText* Text() const { return _text; }

private:
    KSprite* _badge = nullptr;
    KText* _text = nullptr;
};

}  // namespace Alpha
