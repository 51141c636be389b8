/*
 * Shows one army's hero as a backing sprite that carries the ruler's avatar, a ring for the active
 * side and a plate with the hit points. Load reads the hero once and keeps no reference to it, so
 * later changes have to be pushed in through ShowHP and SetActive. Before Load the parts are null:
 * the setters then skip them, and Size answers zero.
 */
#include "battle/views/ArmyHeroView.hpp"

#include "battle/rules/ArmyHero.hpp"
#include "core/world/Region.hpp"
#include "game/root/actions/ActionOpacityTo.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "screens/gameplay/avatar/Avatar.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

namespace Alpha {

namespace {

// The face fits inside the stroke's ring at this scale.
constexpr float AVATAR_SCALE = 0.65f;

// Colours both the ring and the hit point plate, so the two agree on whose hero it is.
platform::Color SideColor(bool player) {
    return player ? Palette::MoneyGreen : Palette::Red;
}

}  // namespace

void ArmyHeroView::Load() {
    platform::Log::Error("You can't load ArmyHero without parameters!");
}

void ArmyHeroView::Load(const ArmyHero& hero, const Region* region) {
    _isPlayer = hero.IsPlayer;
    _back = &AddChildControl<KSprite>(Object(), "Back", {});
    _back->Load(Atlases::Gameplay, "HeroBack");

    platform::Color stroke = SideColor(_isPlayer);
    // The ring is created for either state and hidden through its alpha, which lets SetActive fade
    // it later without building anything.
    stroke.a = hero.Active() ? 1.0f : 0.0f;
    Stroke = &AddChildControl<KSprite>(_back->Object(), "Stroke", {0, 0, -0.5f});
    Stroke->SetColor(stroke);
    Stroke->Load(Atlases::Gameplay, "HeroStroke");

    _hpBack = &AddChildControl<KSprite>(_back->Object(), "HpBack", {0, 79, -0.6f});
    _hpBack->SetColor(SideColor(_isPlayer));
    _hpBack->Load(Atlases::Gameplay, "HeroHP");

    HpText = &AddChildControl<KText>(_hpBack->Object(), "HP", {0, 1, -0.1f});
    HpText->FontPath = "Fonts/Stavrel";
    HpText->SetFontSize(28);
    // Black digits go on the player's green plate, white ones on the enemy's red.
    HpText->SetColor(_isPlayer ? platform::Color{0, 0, 0, 1} : platform::Color::White());
    HpText->SetText(std::to_string(hero.HP()));
    HpText->Load();

    _avatar = &AddChildControl<Avatar>(_back->Object(), "Avatar", {0, 0, -0.1f});
    _avatar->SetSortingOrder(_sortingOrder);
    // Without a region there is no ruler to portray, and the avatar loads without a given look.
    if (region != nullptr) {
        const auto& [skin, top, center, bottom] = region->RulerAvatar;
        _avatar->Load(skin, top, center, bottom);
    } else {
        _avatar->Load();
    }
    _avatar->transform().SetLocalScale({AVATAR_SCALE, AVATAR_SCALE, AVATAR_SCALE});

    // Repeated now that the parts exist: an order or layer set on the view before Load could not
    // reach them.
    SetSortingOrder(_sortingOrder);
    SetLayer(Object().Layer());
    _isLoaded = true;
}

platform::Vector2 ArmyHeroView::Size() const {
    return _back != nullptr ? _back->Size() : platform::Vector2{};
}

// The size follows the backing sprite, so a request to change it is logged and otherwise ignored.
void ArmyHeroView::SetSize(platform::Vector2 size) {
    (void)size;
    platform::Log::Error("You can't set the size of ArmyHero control!");
}

void ArmyHeroView::SetSortingOrder(int order) {
    KGUI::SetSortingOrder(order);
    for (KSprite* part : {_back, Stroke, _hpBack}) {
        if (part != nullptr) {
            part->SetSortingOrder(order);
        }
    }
    if (HpText != nullptr) {
        HpText->SetSortingOrder(order);
    }
    if (_avatar != nullptr) {
        _avatar->SetSortingOrder(order);
    }
}

void ArmyHeroView::SetLayer(int layer) {
    KGUI::SetLayer(layer);
    Object().SetLayerRecursively(layer);
    // The avatar is also told through its own setter, in addition to the recursive pass over the
    // scene objects.
    if (_avatar != nullptr) {
        _avatar->SetLayer(layer);
    }
}

void ArmyHeroView::ShowHP(int hp) {
    if (HpText != nullptr) {
        HpText->SetText(std::to_string(hp));
    }
}

// Fades the ring over 0.3 s, whereas Load sets the first state without a transition.
void ArmyHeroView::SetActive(bool active) {
    if (Stroke != nullptr) {
        Stroke->RunAction(std::make_shared<ActionOpacityTo>(active ? 1.0f : 0.0f, 0.3f));
    }
}

}  // namespace Alpha
