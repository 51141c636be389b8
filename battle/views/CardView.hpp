#pragma once

#include "battle/rules/ICardView.hpp"
#include "battle/views/CardInputHandler.hpp"
#include "battle/views/card_face_rules.hpp"
#include "ui/controls/KGUI.hpp"

#include <memory>
#include <vector>

namespace platform {
class BaseSprite;
class PanGesture;
class TapGesture;
struct GestureStateChange;
}  // namespace platform

namespace Alpha {

class IActionTarget;
class Card;
class Faction;
class IUnitViews;
class KSprite;
class KText;

// The on-screen card: the frame, the art, the level and cost badges, the HP and ATK
// numbers with their icons and the icons of the visible abilities, over one Card; or one
// of the two faces of a faction that hold no card (a face-down card of the faction, and
// the picker's slot that offers a new card). The hand, the party, the picker, the card
// dialogs and the splash show cards through it, and the battle's rules drive it through
// ICardView. Coordinates are local to the view; nearer the viewer is more negative z.
//
// The view points at the card it shows; the card tells it when it moves (Follow), so the
// card must outlive the view or take its view along. The overlays (shield, stealth, taunt
// frame, frost) exist at most once each; activating one that is there does nothing.
class CardView final : public KGUI, public ICardView {
public:
    using SFX = CardSfx;

    // Half-width and half-height of the zone around a party slot or an enemy card inside
    // which a dropped card's centre counts as dropped on it.
    static constexpr platform::Vector2 CATCH_ZONE{75.0f, 100.0f};

    // Refused: a card view needs a card or a faction.
    void Load() override;
    // The face of `card`. `battle`: a card on the battlefield, without a cost badge.
    void Load(bool battle, bool available, Alpha::Card& card);
    // A faction's face without a card: face down with grey icons (`showIcons`), or the
    // picker's new-card slot with a plus sign.
    void Load(const Faction& faction, bool showIcons);

    // The card shown; null for a faction's face.
    Alpha::Card* Card = nullptr;
    // Whether the card may be played or picked now (the frame and the cost badge show it).
    bool Available = false;
    CardInputHandler OnTap;
    CardInputHandler OnDrag;
    CardInputHandler OnDrop;
    CardInputHandler OnDragFailed;
    // Finds the views of attack targets; the battle screen sets it. Without it an attack
    // is applied at once without its animation (logged).
    IUnitViews* Units = nullptr;

    int HP() const { return _hp; }
    // Colours the number by the card's maximum and inborn HP and keeps its right edge at
    // x 60; before Load it only stores the value.
    void SetHP(int value);
    int ATK() const { return _atk; }
    void SetATK(int value);
    int Level() const;
    // Sets the card's level (clamped by the card) and the badge; the caller shows the new
    // numbers.
    void SetLevel(int value);

    void LoadCost();
    void SetCostVisible(bool value);
    void SetAbilitiesVisible(bool value);
    // Frame and cost colours at once; a locked type always shows as available.
    void SetAvailability(bool available);
    // Available = value && power; the cost badge dyes by `power` over 0.3 s, the frame
    // stays.
    void SetAbleToPlay(bool value, bool power);
    void Unlock();

    // False for an ability without a face icon and for one already shown.
    bool TryAddAbilityIcon(Ability ability, bool animate);
    void TryRemoveAbilityIcon(Ability ability);
    void RemoveAbilityIcon(int index);
    void UpdateAbilityIcons();
    int AbilityIconCount() const { return static_cast<int>(_abilities.size()); }
    KSprite* AbilityIcon(int index) const { return _abilities[static_cast<std::size_t>(index)]; }

    void Hide();
    void Reveal();
    bool IsFlipped() const;
    void FixZoneView(bool isPlayer);

    platform::Vector2 Size() const override;
    // Refused with a logged error: the frame sets the size.
    void SetSize(platform::Vector2 size) override;
    void SetLayer(int layer) override;

    void ActivateShield();
    bool DeactivateShield();
    void ActivateStealth();
    bool DeactivateStealth();
    void ActivateTaunt();
    void DeactivateTaunt();
    void ActivateFreeze();
    void DeactivateFreeze();
    bool IsActiveTaunt = false;
    KSprite* Shield = nullptr;
    bool HasStealthOverlay() const { return _stealth != nullptr; }
    bool HasFreezeOverlay() const { return _freezeTarget != nullptr; }

    // A floating copy of a number that rose; one heal sound covers overlapping buffs.
    void BuffEffect(KText& label, int newValue);
    // True while a buff's heal sound covers the others.
    static bool Buffing() { return _buffing; }
    static void ResetBuffing() { _buffing = false; }

    // The melee attack: `action` applies the damage at impact, exactly once; `callback`
    // comes exactly once, after the return (at once when the attacker died).
    void Hit(KGUI& target, std::function<HitResult()> action, std::function<void()> callback);
    // The ranged attack after `delay`: `action` once at impact; `callback` once, right
    // after a killing blow or 0.4 s after another impact. `damage` decides the shake.
    void Shot(KGUI& target, int damage, std::function<HitResult()> action, float delay,
              std::function<void()> callback);
    void ReflectionEffect();
    // The card type's clip of that kind, or the default clip of the kind when the type
    // has none.
    void PlaySFX(SFX type);
    void PlayPuff() override;
    // The puff, the dying sound when an enemy killed it, then the object goes.
    void Destroy(bool byEnemy);

    KSprite* Frame() const { return _back; }
    KText* HPText() const { return _health; }
    KText* ATKText() const { return _attack; }
    KSprite* CostBack() const { return _costBack; }
    KText* CostText() const { return _cost; }
    KSprite* LevelBadge() const { return _level; }
    platform::TapGesture* TapRecognizer() const { return _tap; }
    platform::PanGesture* PanRecognizer() const { return _pan; }

    // ICardView
    void Follow(Alpha::Card* card) override { Card = card; }
    void ShowHP(int hp) override { SetHP(hp); }
    void ShowATK(int atk) override { SetATK(atk); }
    void ShowEffect(Effect effect, bool shown) override;
    void ShowAbilityIcon(Ability ability, bool added) override;
    void RebuildAbilityIcons() override { UpdateAbilityIcons(); }
    void PlayHeal() override;
    void PlayBlaze() override;
    void PlayReflection() override { ReflectionEffect(); }
    void PlaySound(std::string_view path) override;
    void FixZone(bool isPlayer) override { FixZoneView(isPlayer); }
    void PlayDestruction() override;
    void PlayAttack(Attack kind, UnitRef target, int damage, float delay, std::function<HitResult()> damageStep,
                    std::function<void()> endStep) override;
    void AfterPlay(float seconds, std::function<void()> callback) override;

protected:
    void OnDestroy() override;

private:
    KSprite& AddSprite(platform::SceneObject& parent, const std::string& name, platform::Vector3 at,
                       const std::string& sprite, platform::Color color);
    KText& AddNumber(const std::string& name, int value);
    void AddInput(bool pan);
    void OnPan(const platform::GestureStateChange& change);
    void PlaceIcons();
    void ApplyCostColors(bool available);
    void ShowFrame(const std::string& sprite);
    void SwapFrame(const std::string& sprite);
    // The shared look of the face's parts: the view's layer on every part made later.
    void Adopt(platform::SceneObject& part) const;

    static bool _buffing;

    platform::Vector3 _panProgress;
    KSprite* _mask = nullptr;
    int _hp = 0;
    int _atk = 0;
    KSprite* _back = nullptr;
    platform::SceneObject* _content = nullptr;
    KSprite* _art = nullptr;
    KSprite* _heart = nullptr;
    KSprite* _swords = nullptr;
    KSprite* _costBack = nullptr;
    KText* _health = nullptr;
    KText* _attack = nullptr;
    KText* _cost = nullptr;
    KSprite* _level = nullptr;
    std::vector<KSprite*> _abilities;
    platform::TapGesture* _tap = nullptr;
    platform::PanGesture* _pan = nullptr;
    KSprite* _stealth = nullptr;
    platform::BaseSprite* _freeze = nullptr;
    std::shared_ptr<IActionTarget> _freezeTarget;
};

}  // namespace Alpha
