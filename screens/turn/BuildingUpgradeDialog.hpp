#pragma once

#include "core/DialogResult.hpp"
#include "screens/shell/BaseAnimationDialog.hpp"
#include "screens/shell/DialogButton.hpp"

#include <functional>

namespace Alpha {

class Building;
class BuildingInfo;
class KButton;
class KSlicedSprite;
class KSprite;
class KSpriteButton;
class KText;
class SimpleCounter;
class StackPanel;

// The dialog of one built building: its title, picture, level, current effect and hint and,
// below the top level, the next level's effect with two buttons buying it for money or
// stars (the buttons charge the price). It stays open through any number of upgrades; the
// upgrade that reaches the top level closes it with Positive, "ok" of the information-only
// form answers Negative and the close button the default answer. Opened by the region
// management's building buttons and by the petition when a full jail should grow.
class BuildingUpgradeDialog : public BaseAnimationDialog {
public:
    using BaseAnimationDialog::Load;
    static constexpr int MAX_LEVEL = 10;
    static constexpr const char* UpgradeSfx = "Audio/SFX/sound_construction";

    // Built and loaded on an object named by the building's key name, `onClose` after the
    // dialog's own handlers; the caller queues it with the dialog pool. The upgrade is offered
    // only when `upgrade` holds and the building is below the top level.
    static BuildingUpgradeDialog& Show(Building& building, bool upgrade, DialogHandler onClose);

    void Load(Building& building, bool upgrade);

    SimpleCounter* Level() const { return _level; }
    BuildingInfo* Info() const { return _info; }
    KText* Profit() const { return _profit; }
    DialogButton* UpgradeForMoney() const { return _upgradeForMoney; }
    // The "ok" button in the information-only form.
    DialogButton* UpgradeForStars() const { return _upgradeForStars; }
    KSpriteButton* CloseButton() const { return _closeButton; }

private:
    template <class T>
    T& Part(const char* name, KGUI& parent);
    DialogButton& UpgradeButton(const char* name, DialogButton::Resource resource, int cost);
    void OnUpgradePressed(KButton&);
    void UpdateView(std::function<void()> callback);
    void SizeStarsButton();

    KSlicedSprite* _back = nullptr;
    StackPanel* _panel = nullptr;
    KText* _title = nullptr;
    KSprite* _icon = nullptr;
    KSlicedSprite* _levelBack = nullptr;
    SimpleCounter* _level = nullptr;
    KSlicedSprite* _infoBack = nullptr;
    BuildingInfo* _info = nullptr;
    KText* _hint = nullptr;
    KText* _profit = nullptr;
    DialogButton* _upgradeForMoney = nullptr;
    DialogButton* _upgradeForStars = nullptr;
    KSpriteButton* _closeButton = nullptr;
    Building* _building = nullptr;
};

}  // namespace Alpha
