/*
 * Draws a party place and pulses a marker over its card while that card may attack. Load makes two
 * markers, and Update counts down the delay each frame and calls Pulse when it runs out. A pulse
 * lasts 1.5 s but a new one starts about every second, so the two markers take turns. Update does
 * nothing before Load has made the markers.
 */
#include "battle/views/PartySlot.hpp"

#include "battle/rules/Card.hpp"
#include "battle/views/CardView.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionOpacityTo.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/actions/ActionUnion.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/child_control.hpp"

namespace Alpha {

namespace {

// The marker's green at zero alpha, so an idle marker is invisible.
constexpr platform::Color Inactive{Palette::MoneyGreen.r, Palette::MoneyGreen.g, Palette::MoneyGreen.b, 0.0f};

}  // namespace

void PartySlot::Load() {
    _slot = &Object().AddComponent<KSprite>();
    _slot->SetColor({1, 1, 1, 0.5f});
    _slot->Load(Atlases::Cards, "Slot");
    for (KSprite*& marker : _attackAnimCache) {
        marker = &AddChildControl<KSprite>(Object(), "AttackAnim", {});
        marker->SetActionsLocalMode(true);
        marker->SetColor(Inactive);
        marker->Load(Atlases::Cards, "AbleToHit");
    }
    _isLoaded = true;
}

bool PartySlot::HideAbleToAttackAnimation() const {
    return CardView == nullptr || CardView->Card == nullptr || EnemySide;
}

void PartySlot::Update() {
    if (CardView == nullptr || HideAbleToAttackAnimation() || _attackAnimCache[0] == nullptr) {
        return;
    }
    if (!CardView->Card->AbleToAttack()) {
        // Done once on the change to unable, not every frame. The delay of 1 s set here holds back
        // the next pulse, while a fresh slot starts at 0 and pulses at once.
        if (!_attackAnimStopped) {
            _attackAnimStopped = true;
            _attackAnimDelay = 1.0f;
            for (KSprite* marker : _attackAnimCache) {
                marker->StopAllActions();
                marker->SetColor(Inactive);
            }
        }
        return;
    }
    _attackAnimStopped = false;
    if (_attackAnimDelay <= 0.0f) {
        _attackAnimDelay = 1.0f;
        Pulse();
    }
    _attackAnimDelay -= platform::Engine::Get().Time().DeltaTime();
}

// The marker is reset first, as its last pulse left it raised, enlarged and clear. It then rises
// from 105 to 125.
void PartySlot::Pulse() {
    KSprite& marker = *_attackAnimCache[static_cast<std::size_t>(_attackAnimNext)];
    marker.StopAllActions();
    marker.transform().SetLocalScale({1, 1, 1});
    marker.SetColor(Palette::MoneyGreen);
    marker.transform().SetLocalPosition({0, 105, 0});
    marker.RunAction(std::make_shared<ActionEaseSinIn>(std::make_unique<ActionUnion>(
        std::make_unique<ActionPositionBy>(platform::Vector3{0, 20, 0}, 1.5f),
        std::make_unique<ActionOpacityTo>(0.0f, 1.5f), std::make_unique<ActionScaleTo>(1.6f, 1.5f))));
    // Switches between 0 and 1.
    _attackAnimNext = 1 - _attackAnimNext;
}

}  // namespace Alpha
