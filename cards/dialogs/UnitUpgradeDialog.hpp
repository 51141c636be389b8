#pragma once

#include "cards/dialogs/CardFlippableDialog.hpp"
#include "cards/dialogs/UpgradePurchase.hpp"
#include "core/cards/CardType.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace Alpha {

struct CardData;
class DialogButton;
class KButton;
class KProgressBar;
class KSlicedSprite;
class KSprite;
class KSpriteButton;
class KText;
class StackPanel;

// The card sheet: art, name, cost, attack and health at the shown level, abilities, level
// badge and, below the top level, the bar of collected copies towards the next level. In
// purchase mode (view mode 0) it sells the missing copies for stars or money, which raises
// the type one level at once (UpgradePurchase); in view mode it shows the card with an OK button, and the
// card splash asks it to add the dealt copy. Both modes play the same level-up sequence.
// The close button, the OK button and the back key answer Cancel.
class UnitUpgradeDialog final : public CardFlippableDialog {
public:
    static constexpr float PARAMS_TEXT = 45;
    static constexpr float PARAMS_OFFSET = 185;
    static constexpr float ANIMATION_SHIFT = 0.2f;
    static constexpr const char* ResearchAchievement = "Researcher";

    // Built on an object named after the card type, opening out of `card` (null: a plain
    // slide). The caller shows it through the dialog pool.
    static UnitUpgradeDialog& Show(CardView* card, CardType type, CarrouselMenu* list, int viewMode);

    void Load(CardView* cardView, CardType type, CarrouselMenu* list, int viewMode);
    using CardFlippableDialog::Load;

    // The prices of the next level, from the profile now (at least one copy; 64-bit).
    std::int64_t CalculateStarsCost() const;
    std::int64_t CalculateMoneyCost() const;

    // One copy of the shown type into the profile now, with its animation.
    void AddCardCopy();

    DialogButton* UpgradeForStars() const { return _upgradeForStars; }
    // The money button in purchase mode, otherwise the OK button.
    DialogButton* UpgradeForMoney() const { return _upgradeForMoney; }
    KProgressBar* Progress() const { return _progress; }
    KText* MaxLevel() const { return _maxLevel; }
    KText* Attack() const { return _atk; }
    KText* Health() const { return _hp; }
    KSprite* Rank() const { return _rank; }
    KSpriteButton* CloseButton() const { return _closeButton; }
    int Tokens() const { return static_cast<int>(_tokens.size()); }
    platform::SceneObject* NewCardBanner() const { return _banner; }
    int ShownLevel() const { return _shownLevel; }

protected:
    void OnDestroy() override;

private:
    template <class T>
    T& Part(const char* name, platform::SceneObject& parent);
    const CardData& Data() const;
    int StoredLevel() const;
    int LevelCount() const;

    void BuildBadges();
    KSlicedSprite& Badge(const char* name, platform::Color tint, int value, const char* icon, KText*& text);
    void BuildContent(bool purchase);
    KText& AbilityText(int index);
    void LoadOkButton();
    void LoadMaxLvlLabel();
    void AddToken(int index, bool hidden);
    void Layout();

    void OnUpgrade();
    void AfterRankMoved();
    void RemoveUpgradeButtonsAndLoadOk(float delay);
    void UpgradePreviewCard();

    CardType _type = CardType::Soltane;
    int _shownLevel = 1;
    bool _purchase = false;
    KSlicedSprite* _back = nullptr;
    KGUI* _raysRoot = nullptr;
    platform::WeakHandle<platform::SceneObject> _confetti;
    platform::SceneObject* _banner = nullptr;
    KSprite* _art = nullptr;
    KSlicedSprite* _costBack = nullptr;
    KSlicedSprite* _atkBack = nullptr;
    KText* _atk = nullptr;
    KSlicedSprite* _hpBack = nullptr;
    KText* _hp = nullptr;
    KSprite* _rankBack = nullptr;
    KSprite* _rank = nullptr;
    KSlicedSprite* _contentBack = nullptr;
    StackPanel* _content = nullptr;
    KText* _header = nullptr;
    std::vector<KText*> _abilities;
    KText* _maxLevel = nullptr;
    KProgressBar* _progress = nullptr;
    KSprite* _nextRank = nullptr;
    std::vector<KSprite*> _tokens;
    DialogButton* _upgradeForStars = nullptr;
    DialogButton* _upgradeForMoney = nullptr;
    KSpriteButton* _closeButton = nullptr;
    bool _upgradeStarted = false;
    UpgradePurchase _sale{*this};

    friend class UpgradePurchase;
};

}  // namespace Alpha
