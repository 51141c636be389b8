// The card view's frames and overlays (shield, stealth, taunt, freeze) and the buff number.
#include "battle/views/CardView.hpp"

#include "battle/rules/Card.hpp"
#include "battle/views/action_steps.hpp"
#include "battle/views/battle_effects.hpp"
#include "game/root/actions/ActionDestroy.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionKitTarget.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/actions/ActionUnion.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/sprites/BaseSprite.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

namespace Alpha {

namespace {

// The shield's elastic pop: a quarter turn in radians.
constexpr float ShieldPeriod = 0.7853982f;

}  // namespace

void CardView::ShowFrame(const std::string& sprite) {
    if (_back != nullptr && _back->SpriteName() != sprite) {
        _back->SetSpriteName(sprite);
    }
}

// Shrinks the frame to 0.7 in 0.3 s, changes the sprite while it is smallest and bounces back to
// full size in 0.2 s. Without a frame sprite nothing happens.
void CardView::SwapFrame(const std::string& sprite) {
    if (_back == nullptr || _back->Sprite() == nullptr) {
        return;
    }
    // The frame is the view's own sprite: it shrinks by its own scale, not the object's.
    auto target = std::make_shared<ActionSpriteTarget>(*_back->Sprite(), false);
    // The callback holds its own reference to target, since the view keeps none and the local one
    // ends with this method.
    target->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialIn>(std::make_unique<ActionScaleTo>(0.7f, 0.3f)),
        CallStep([this, sprite, target] { ShowFrame(sprite); }),
        std::make_unique<ActionEaseBounceOut>(std::make_unique<ActionScaleTo>(1.0f, 0.2f))));
}

// The overlay takes the place of the ability's small icon, so the icon is removed first. While
// Shield is set a further call does nothing.
void CardView::ActivateShield() {
    if (Shield != nullptr || _content == nullptr) {
        return;
    }
    TryRemoveAbilityIcon(Ability::Shield);
    Shield = &AddSprite(*_content, "Shield", {0, -6, -0.14f}, "Shield", Palette::WhiteTransparent);
    Shield->transform().SetLocalScale({0.1f, 0.1f, 0.1f});
    Shield->RunAction(std::make_shared<ActionEaseElasticOut>(
        std::make_unique<ActionUnion>(std::make_unique<ActionScaleTo>(1.0f, 0.5f),
                                      ColorTo(platform::Color::White(), 0.5f)),
        ShieldPeriod));
    PlayBattleSound("Audio/Cards/Abilities/card_shield");
}

// Returns false when there was no shield to take off. Otherwise the sprite flickers through five
// steps of 0.2 s, one second in all, and ends clear.
bool CardView::DeactivateShield() {
    if (Shield == nullptr) {
        return false;
    }
    KSprite* shield = Shield;
    const platform::Color clear = Palette::WhiteTransparent;
    const platform::Color white = platform::Color::White();
    shield->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionSequence>(
            ColorTo(clear, 0.2f), ColorTo(white, 0.2f), ColorTo(clear, 0.2f), ColorTo(white, 0.2f),
            ColorTo(clear, 0.2f))),
        CallStep([this, shield] {
            // Cleared in the step before the destroy, so the member does not outlive the sprite.
            // The test leaves the member alone if it points at another sprite by then.
            if (Shield == shield) {
                Shield = nullptr;
            }
        }),
        std::make_unique<ActionDestroy>(&shield->Object())));
    PlayBattleSound("Audio/Cards/Abilities/card_shield_disappear");
    return true;
}

void CardView::ActivateStealth() {
    if (_stealth != nullptr || _content == nullptr) {
        return;
    }
    TryRemoveAbilityIcon(Ability::Stealth);
    _stealth = &AddSprite(*_content, "Stealth", {0, 10, -0.13f}, "Stealth", Palette::WhiteTransparent);
    _stealth->RunAction(
        std::make_shared<ActionEaseExponentialOut>(ColorTo(platform::Color::White(), 0.5f)));
    PlayBattleSound("Audio/Cards/Abilities/card_camo");
}

// Fades out while growing to 1.3 in one second, then clears the pointer and destroys the sprite,
// in that order as for the shield. Returns whether there was an overlay to remove.
bool CardView::DeactivateStealth() {
    if (_stealth == nullptr) {
        return false;
    }
    KSprite* stealth = _stealth;
    stealth->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionUnion>(
            ColorTo(Palette::WhiteTransparent, 1.0f), std::make_unique<ActionScaleTo>(1.3f, 1.0f))),
        CallStep([this, stealth] {
            if (_stealth == stealth) {
                _stealth = nullptr;
            }
        }),
        std::make_unique<ActionDestroy>(&stealth->Object())));
    return true;
}

// Taunt shows either as the frame or as an icon. A card that has Stealth gets only the icon and
// IsActiveTaunt stays false, so SetAvailability may still change its frame.
void CardView::ActivateTaunt() {
    if (IsActiveTaunt) {
        return;
    }
    if (Card != nullptr && Card->Have(Ability::Stealth)) {
        TryAddAbilityIcon(Ability::Taunt, true);
        return;
    }
    TryRemoveAbilityIcon(Ability::Taunt);
    IsActiveTaunt = true;
    SwapFrame("Taunt");
    PlayBattleSound("Audio/Cards/Abilities/card_ability");
}

// Trades the taunt frame back for the icon. It does nothing unless the frame is in use, so
// CardViews::Create can call it for a stealthy card whether or not it has taunt.
void CardView::DeactivateTaunt() {
    if (!IsActiveTaunt) {
        return;
    }
    TryAddAbilityIcon(Ability::Taunt, true);
    IsActiveTaunt = false;
    SwapFrame("CardBack");
}

// The frost is a spawned asset with a plain BaseSprite, so its actions run through an
// ActionSpriteTarget. _freeze and _freezeTarget are set together, and DeactivateFreeze relies on
// that when it checks only the target.
void CardView::ActivateFreeze() {
    if (_freezeTarget != nullptr || _content == nullptr) {
        return;
    }
    platform::SceneObject* frost = SpawnAsset("Particles/Freeze", {});
    platform::BaseSprite* sprite = frost != nullptr ? frost->GetComponent<platform::BaseSprite>() : nullptr;
    if (sprite == nullptr) {
        return;
    }
    frost->SetParent(_content, false);
    frost->transform().SetLocalPosition({0, 13, -0.17f});
    Adopt(*frost);
    _freeze = sprite;
    _freezeTarget = std::make_shared<ActionSpriteTarget>(*sprite);
    _freezeTarget->RunAction(
        std::make_shared<ActionEaseExponentialOut>(ColorTo(platform::Color::White(), 0.7f)));
}

void CardView::DeactivateFreeze() {
    if (_freezeTarget == nullptr) {
        return;
    }
    // This copy and the one in the callback keep the target alive when _freezeTarget is cleared
    // from within the target's own action.
    auto target = _freezeTarget;
    platform::SceneObject* frost = &_freeze->Object();
    // A fade-in still running would pull the colour the other way. A second call during the
    // fade-out also stops the earlier sequence, its destroy step included, and starts it anew.
    target->StopAllActions();
    target->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialOut>(ColorTo(Palette::WhiteTransparent, 0.7f)),
        CallStep([this, target] {
            if (_freezeTarget == target) {
                _freezeTarget = nullptr;
                _freeze = nullptr;
            }
        }),
        std::make_unique<ActionDestroy>(frost)));
}

// Shows newValue on a temporary text in the label's font, size and colour, which fades and is then
// destroyed. The label's own text is not changed here.
void CardView::BuffEffect(KText& label, int newValue) {
    Animations::Bubble(label);
    KText& effect = AddChildControl<KText>(label.Object(), "Eff", {0, 0, -0.1f});
    Adopt(effect.Object());
    effect.FontPath = label.FontPath;
    effect.SetFontSize(label.FontSize());
    effect.SetColor(label.Color());
    effect.SetText(std::to_string(newValue));
    effect.Load();
    platform::SceneObject* object = &effect.Object();
    Animations::FadeOnCam(effect, [object] {
        _buffing = false;
        platform::Destroy(object);
    });
    // The flag is shared by all views, not kept per label, so attack and health raised together
    // play the sound once. The first effect to end allows the sound again.
    if (!_buffing) {
        _buffing = true;
        PlayBattleSound("Audio/Cards/Abilities/heal");
    }
}

}  // namespace Alpha
