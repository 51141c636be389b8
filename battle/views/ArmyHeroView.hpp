#pragma once

#include "ui/controls/KGUI.hpp"

namespace Alpha {

class ArmyHero;
class Avatar;
class KSprite;
class KText;
class Region;

// A hero's portrait: the ruler's face on a back, a stroke in the side's colour that lights while
// the side is to move, and a badge with the hero's HP. The battle screen shows one per
// army, the invasion dialog the enemy's. The battle measures hits on a hero against half
// its Size.
class ArmyHeroView final : public KGUI {
public:
    // Refused: a portrait needs its hero.
    void Load() override;
    // `region` is the region whose ruler leads the army; null shows the player's own face.
    void Load(const ArmyHero& hero, const Region* region);

    platform::Vector2 Size() const override;
    // Refused with a logged error.
    void SetSize(platform::Vector2 size) override;
    void SetSortingOrder(int order) override;
    void SetLayer(int layer) override;

    void ShowHP(int hp);
    // Fades the stroke in or out over 0.3 s.
    void SetActive(bool active);

    KSprite* Stroke = nullptr;
    KText* HpText = nullptr;
    Avatar* Face() const { return _avatar; }

private:
    KSprite* _back = nullptr;
    KSprite* _hpBack = nullptr;
    Avatar* _avatar = nullptr;
    bool _isPlayer = true;
};

}  // namespace Alpha
