#pragma once

#include "screens/turn/IBuildingCounter.hpp"
#include "ui/controls/KSpriteButton.hpp"

namespace Alpha {

class KSprite;
class KText;

// A building's large button on the region management screen, with its level on a red
// badge. Unbuilt, a press offers the build for 150,000 (charged by the offer's button) and a
// build books its effects and raises a puff of smoke at the button; built, a press opens the
// upgrade dialog (only its information and "ok" at the top level) and the badge follows the
// level when it closes.
class BigBuildingCounter : public KSpriteButton, public IBuildingCounter {
public:
    static constexpr const char* PuffEffect = "Particles/Puff";
    static constexpr int MAX_LEVEL = 10;

    // Raises NotSupportedError: the button needs its building.
    void Load() override;
    void Load(Building& building, int regionId) override;

    void SetSortingOrder(int order) override;
    void SetLayer(int layer) override;
    // The badge and the number keep their own tint and take the new alpha.
    void SetColor(platform::Color color) override;

    KSprite* Badge() const { return _icon; }
    KText* Counter() const { return _counter; }

protected:
    using KSpriteButton::OnPress;

private:
    void OnPress(KButton&);
    void OnBuilt();
    void OnUpgradeClosed(int levelBefore);
    void PlayPuff();

    KSprite* _icon = nullptr;
    KText* _counter = nullptr;
    Building* _building = nullptr;
    int _regionId = -1;
};

}  // namespace Alpha
