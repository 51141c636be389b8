#pragma once

namespace Alpha {

class UnitUpgradeDialog;

// The card sheet's sale of the missing copies: the two buttons that offer the next level for
// stars or for money (the button takes the payment), the type raised one level at once when
// either is pressed, and the prices of the level after it shown once the level-up has played.
class UpgradePurchase {
public:
    explicit UpgradePurchase(UnitUpgradeDialog& sheet) : _sheet(sheet) {}

    // The two buttons on the sheet's content, priced from the profile now.
    void LoadButtons();
    // Each button flips to the new price and is pressable again.
    void RefreshPrices();

private:
    void Buy();

    UnitUpgradeDialog& _sheet;
};

}  // namespace Alpha
