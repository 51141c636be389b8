/*
 * Handles the buying side of the upgrade sheet: it makes the two price buttons, writes the new
 * level on a press and later brings the prices up to date. It keeps the buttons in the sheet's own
 * fields and reads costs from the sheet. LoadButtons comes first; Buy disables the buttons and
 * RefreshPrices enables them again.
 */
#include "cards/dialogs/UpgradePurchase.hpp"

#include "cards/dialogs/UnitUpgradeDialog.hpp"
#include "core/LangLibrary.hpp"
#include "core/cards/CardData.hpp"
#include "core/saturate.hpp"
#include "game/root/SoundManager.hpp"
#include "platform/engine/SceneObject.hpp"
#include "screens/shell/DialogButton.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/StackPanel.hpp"

namespace Alpha {
namespace {

constexpr float ButtonWidth = 380;
constexpr const char* UpgradeSfx = "Audio/SFX/unit_upgrade";

}  // namespace

void UpgradePurchase::LoadButtons() {
    // The callback holds the sheet and not this object, which is a member of the sheet and dies
    // with it.
    const platform::WeakHandle<UnitUpgradeDialog> handle(&_sheet);
    const auto press = [handle](KButton&) {
        if (UnitUpgradeDialog* dialog = handle.Get()) {
            dialog->_sale.Buy();
        }
    };
    // References to the sheet's pointers, so the assignments below fill its fields directly.
    DialogButton*& stars = _sheet._upgradeForStars;
    DialogButton*& money = _sheet._upgradeForMoney;
    stars = &_sheet.Part<DialogButton>("UpgradeForStars", _sheet._content->Object());
    // Costs are 64-bit but the button takes an int, so they are clamped: 3,000,000,000 would
    // become 2,147,483,647 instead of wrapping to a negative price.
    stars->Load(LangLibrary::GetText(_sheet.Data().Locked() ? "Unit.Unlock" : "Unit.Upgrade"),
                DialogButton::Resource::Stars, SaturateToInt32(_sheet.CalculateStarsCost()));
    stars->OnPressed.Add(press);
    money = &_sheet.Part<DialogButton>("UpgradeForMoney", _sheet._content->Object());
    money->Load("", DialogButton::Resource::Money, SaturateToInt32(_sheet.CalculateMoneyCost()));
    money->OnPressed.Add(press);
    for (DialogButton* button : {stars, money}) {
        button->SetSize({ButtonWidth, button->Size().y});
        button->ClickSfx = SoundManager::GetClip(UpgradeSfx);
    }
}

// Disables both buttons before touching the profile, so one purchase cannot be followed by a
// second press while the sequence plays. The level goes up by one and the collected copies start
// again from zero: level 3 with 5 copies becomes level 4 with none. OnUpgrade comes last because
// the sheet works from the stored values.
void UpgradePurchase::Buy() {
    for (DialogButton* button : {_sheet._upgradeForStars, _sheet._upgradeForMoney}) {
        if (button != nullptr) {
            button->SetState(ButtonStates::Disabled());
        }
    }
    const CardData& data = _sheet.Data();
    data.SetLevel(_sheet.StoredLevel() + 1);
    data.SetCollected(0);
    _sheet.OnUpgrade();
}

void UpgradePurchase::RefreshPrices() {
    const platform::WeakHandle<UnitUpgradeDialog> handle(&_sheet);
    const float shift = UnitUpgradeDialog::ANIMATION_SHIFT;
    if (_sheet._upgradeForMoney != nullptr) {
        // The price is worked out inside the callback, so it reflects the profile at that moment
        // and not when the flip began. The stars button gets twice the shift, 0.4 against 0.2, so
        // the two do not flip in step.
        Animations::HorizontalFlip(*_sheet._upgradeForMoney, shift, [handle] {
            UnitUpgradeDialog* dialog = handle.Get();
            if (dialog == nullptr) {
                return;
            }
            // In view mode this field holds the OK button, which has no money price to update but
            // is still set back to Normal.
            if (dialog->_upgradeForMoney->CurrentResource() == DialogButton::Resource::Money) {
                dialog->_upgradeForMoney->UpdateCost(SaturateToInt32(dialog->CalculateMoneyCost()));
            }
            dialog->_upgradeForMoney->SetState(ButtonStates::Normal());
        });
    }
    if (_sheet._upgradeForStars != nullptr) {
        Animations::HorizontalFlip(*_sheet._upgradeForStars, 2 * shift, [handle] {
            if (UnitUpgradeDialog* dialog = handle.Get()) {
                dialog->_upgradeForStars->UpdateCost(SaturateToInt32(dialog->CalculateStarsCost()));
                dialog->_upgradeForStars->SetState(ButtonStates::Normal());
            }
        });
    }
}

}  // namespace Alpha
