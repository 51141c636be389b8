#include "battle/views/ArmyViews.hpp"

#include "battle/rules/Card.hpp"
#include "battle/views/ArmyHandView.hpp"
#include "battle/views/ArmyHeroView.hpp"
#include "battle/views/ArmyPartyView.hpp"
#include "battle/views/CardView.hpp"
#include "battle/views/CardViews.hpp"
#include "battle/views/battle_effects.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionTo.hpp"

namespace Alpha {

CardView& ArmyViews::ViewOf(Card& card, bool battle, bool faceUp) {
    if (auto* view = dynamic_cast<CardView*>(card.View.Get())) {
        return *view;
    }
    CardView& view = CardViews::Create(card, battle, true, 0, false, !battle);
    if (!faceUp) {
        view.Hide();
    }
    return view;
}

void ArmyViews::ShowHeroHP(int hp) {
    if (_hero != nullptr) {
        _hero->ShowHP(hp);
    }
}

void ArmyViews::SetHeroActive(bool active) {
    if (_hero != nullptr) {
        _hero->SetActive(active);
    }
}

void ArmyViews::PlayHeroHeal() {
    if (_hero != nullptr) {
        HealEffect(_hero->transform().Position());
    }
}

void ArmyViews::PlayHeroBlaze() {
    if (_hero != nullptr) {
        BlazeEffect(_hero->transform().Position());
    }
}

int ArmyViews::AddToHand(Card& card) {
    CardView& view = ViewOf(card, false, _isPlayer);
    return _hand != nullptr ? _hand->AddCard(view, -1) : -1;
}

void ArmyViews::RemoveFromHand(Card& card) {
    if (auto* view = dynamic_cast<CardView*>(card.View.Get()); view != nullptr && _hand != nullptr) {
        _hand->RemoveCard(*view);
    }
}

void ArmyViews::SortHand() {
    if (_hand != nullptr) {
        _hand->Sort();
    }
}

void ArmyViews::AddToParty(int slot, Card& card) {
    CardView& view = ViewOf(card, true, true);
    if (_party != nullptr) {
        _party->AddCard(slot, view);
    }
}

void ArmyViews::RemoveFromParty(int slot, Card& card) {
    if (auto* view = dynamic_cast<CardView*>(card.View.Get()); view != nullptr && _party != nullptr) {
        _party->RemoveCard(slot, *view);
    }
}

void ArmyViews::MoveToSlot(Card& card, int slot, float seconds) {
    auto* view = dynamic_cast<CardView*>(card.View.Get());
    if (view == nullptr || _party == nullptr) {
        return;
    }
    const platform::Vector3 at = _party->transform().Position() + ArmyPartyView::SlotOffset(slot);
    if (seconds <= 0) {
        view->transform().SetPosition(at);
        return;
    }
    view->RunAction(std::make_shared<ActionEaseExponentialOut>(std::make_unique<ActionPositionTo>(at, seconds)));
}

}  // namespace Alpha
