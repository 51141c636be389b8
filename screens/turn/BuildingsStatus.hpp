#pragma once

#include "ui/controls/KGUI.hpp"

namespace platform {
class Transform;
}

namespace Alpha {

class Region;

// The row of a region's four buildings (bank, agitprop tower, oil derricks, jail). In edit
// mode, on the region management screen, each is a large button that builds or upgrades it;
// otherwise (the turn report's header, the map's region information) a small picture with
// its level that only UpdateValues changes.
class BuildingsStatus : public KGUI {
public:
    static constexpr float INNER_MARGIN = 25.0f;
    static constexpr float VERTICAL_OFFSET = 40.0f;

    // Raises NotSupportedError: the row needs its region.
    void Load() override;
    void Load(Region& region, bool editMode = false);
    // The small counters follow the region's buildings; the buttons of edit mode refresh
    // themselves, so nothing happens then.
    void UpdateValues(const Region& region);
    void AnimateIn(float delay);
    void AnimateOut(float delay);

    // Four counters and three gaps wide, VERTICAL_OFFSET taller than a counter.
    platform::Vector2 Size() const override;

    // For the tutorial's pointing hand.
    platform::Transform& BankTransform() const { return _bank->transform(); }
    platform::Transform& AgitpropTowerTransform() const { return _agitpropTower->transform(); }
    platform::Transform& OilDerricksTransform() const { return _oilDerricks->transform(); }
    platform::Transform& JailTransform() const { return _jail->transform(); }

private:
    bool _editMode = false;
    KGUI* _bank = nullptr;
    KGUI* _agitpropTower = nullptr;
    KGUI* _oilDerricks = nullptr;
    KGUI* _jail = nullptr;
};

}  // namespace Alpha
