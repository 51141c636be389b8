#pragma once

#include "core/DialogResult.hpp"
#include "game/root/root_neighbours.hpp"
#include "screens/shell/BaseAnimationDialog.hpp"

namespace Alpha {

class DialogButton;
class KSlicedSprite;
class KSprite;
class KSpriteButton;
class KText;

// The dialog that sells the brokers board's next level: the level to buy in the title, the
// current level on a red disc, its income and capacity beside those of the next level, and
// one button charging the current level's upgrade price in money. It answers Positive once
// paid, and the default answer from its close button; the board applies the upgrade.
class BrokersBoardDialog : public BaseAnimationDialog {
public:
    using BaseAnimationDialog::Load;
    static constexpr const char* ObjectName = "UpgradeBrokersBoard";

    // Built and loaded, `onClose` after the dialog's own handlers; the caller queues it.
    static BrokersBoardDialog& Show(const BrokersLevel& current, const BrokersLevel& next, DialogHandler onClose);

    void Load(const BrokersLevel& current, const BrokersLevel& next);

    platform::Vector2 Size() const override;

    KText* Title() const { return _title; }
    KText* CurrentLevel() const { return _currentLvl; }
    KText* Stats() const { return _stats; }
    KText* NextStats() const { return _nextStats; }
    DialogButton* UpgradeButton() const { return _upgradeButton; }
    KSpriteButton* CloseButton() const { return _closeButton; }

private:
    template <class T>
    T& AddPart(const char* name, KGUI& parent, platform::Vector3 at);
    KText& AddText(const char* name, KGUI& parent, platform::Vector3 at, const char* font, int size, platform::Color color,
                   const std::string& text);

    KSlicedSprite* _back = nullptr;
    KSlicedSprite* _innerBack = nullptr;
    KText* _title = nullptr;
    KSprite* _circle = nullptr;
    KText* _currentLvl = nullptr;
    KText* _stats = nullptr;
    KText* _nextStats = nullptr;
    DialogButton* _upgradeButton = nullptr;
    KSpriteButton* _closeButton = nullptr;
};

}  // namespace Alpha
