// The card view's strikes, sounds, puff, death and ability effects.
#include "battle/views/CardView.hpp"

#include "battle/rules/Card.hpp"
#include "battle/views/IUnitViews.hpp"
#include "battle/views/action_steps.hpp"
#include "battle/views/battle_effects.hpp"
#include "battle/views/card_face_rules.hpp"
#include "battle/views/card_strikes.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"

namespace Alpha {

using platform::Vector3;

void CardView::Hit(KGUI& target, std::function<HitResult()> action, std::function<void()> callback) {
    PlayHit(*this, target, std::move(action), std::move(callback));
}

void CardView::Shot(KGUI& target, int damage, std::function<HitResult()> action, float delay,
                    std::function<void()> callback) {
    PlayShot(*this, target, damage, std::move(action), delay, std::move(callback));
}

// Does nothing when the asset can't be spawned. The position is set after parenting, so it is
// relative to the card: z -0.11 puts the shine in front of the art (-0.05) and behind a card's
// swords and level badge (-0.18).
void CardView::ReflectionEffect() {
    if (platform::SceneObject* shine = SpawnAsset("Prefabs/CardReflect", {})) {
        shine->SetParent(&Object(), false);
        shine->transform().SetLocalPosition({0, 9, -0.11f});
        shine->transform().SetLocalScale({1, 1, 1});
        Adopt(*shine);
    }
}

// A faction's face has no card and passes no type. The lambda tells CardSoundPath whether a clip
// exists, so it can fall back to the default.
void CardView::PlaySFX(SFX type) {
    PlayBattleSound(CardSoundPath(Card != nullptr ? std::optional(Card->GetType()) : std::nullopt, type,
                                  [](const std::string& path) { return SoundManager::GetClip(path) != nullptr; }));
}

void CardView::PlayPuff() {
    // Spawned one unit nearer the viewer and not attached to the card here, so Destroy can remove
    // the card right after.
    SpawnAsset("Particles/Puff", transform().Position() + Vector3{0, 0, -1});
}

// The puff needs the view's position and the sound its card type, so both come before the object
// is destroyed.
void CardView::Destroy(bool byEnemy) {
    PlayPuff();
    if (byEnemy) {
        PlaySFX(SFX::Death);
    }
    platform::Destroy(&Object());
}

void CardView::ShowEffect(Effect effect, bool shown) {
    switch (effect) {
        case Effect::Shield:
            // Both branches of the conditional must be void, and DeactivateShield returns a bool,
            // hence the cast; stealth needs the same.
            shown ? ActivateShield() : static_cast<void>(DeactivateShield());
            break;
        case Effect::Stealth:
            shown ? ActivateStealth() : static_cast<void>(DeactivateStealth());
            break;
        case Effect::Taunt:
            shown ? ActivateTaunt() : DeactivateTaunt();
            break;
        case Effect::Freeze:
            shown ? ActivateFreeze() : DeactivateFreeze();
            break;
    }
}

void CardView::ShowAbilityIcon(Ability ability, bool added) {
    if (added) {
        // Icons that come during play are animated, unlike those added by Load.
        TryAddAbilityIcon(ability, true);
    } else {
        TryRemoveAbilityIcon(ability);
    }
}

void CardView::PlayHeal() {
    HealEffect(transform().Position());
}

void CardView::PlayBlaze() {
    BlazeEffect(transform().Position());
}

void CardView::PlaySound(std::string_view path) {
    PlayBattleSound(std::string(path));
}

void CardView::PlayDestruction() {
    // A death requested through ICardView always counts as caused by an enemy, so the dying sound
    // plays.
    Destroy(true);
}

// The target arrives as a UnitRef and Units turns it into a view. Each path takes over both steps,
// and the damage has to come before the end.
void CardView::PlayAttack(Attack kind, UnitRef target, int damage, float delay,
                          std::function<HitResult()> damageStep, std::function<void()> endStep) {
    KGUI* view = Units != nullptr ? Units->Find(target) : nullptr;
    if (view == nullptr) {
        // The battle must go on: the damage and the end come at once, unanimated.
        platform::Log::Error("CardView: no view of the attack's target");
        damageStep();
        endStep();
        return;
    }
    // A melee hit uses neither `damage` nor `delay`; each other kind of attack goes to Shot with
    // both.
    if (kind == Attack::Hit) {
        Hit(*view, std::move(damageStep), std::move(endStep));
    } else {
        Shot(*view, damage, std::move(damageStep), delay, std::move(endStep));
    }
}

void CardView::AfterPlay(float seconds, std::function<void()> callback) {
    // The wait runs as an action on this view: with 0.5 the callback step follows half a second
    // later.
    RunAction(std::make_shared<ActionSequence>(std::make_unique<ActionDelay>(seconds), CallStep(std::move(callback))));
}

}  // namespace Alpha
