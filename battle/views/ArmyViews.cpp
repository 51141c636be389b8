/*
 * Turns the rules' calls about one army into changes on its portrait, hand and party. Adding a
 * card to the hand or party goes through ViewOf, which makes a missing view; removing, moving and
 * flying look up the view the card already has and skip the display work when there is none. A
 * card played from the hand is carried to its slot by a timed sequence of actions, and `landed`
 * tells the rules when that is over.
 */
#include "battle/views/ArmyViews.hpp"

#include "battle/rules/Card.hpp"
#include "battle/views/ArmyHandView.hpp"
#include "battle/views/ArmyHeroView.hpp"
#include "battle/views/ArmyPartyView.hpp"
#include "battle/views/CardView.hpp"
#include "battle/views/CardViews.hpp"
#include "battle/views/battle_effects.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/actions/ActionUnion.hpp"
#include "battle/views/action_steps.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/child_control.hpp"

namespace Alpha {

// `battle` and `faceUp` matter only when a view is made. A view the card already has comes back
// unchanged, so a hidden one stays hidden until something reveals it.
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
    // The view is made even without a hand; -1 then tells the caller that the card got no place in
    // one.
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
    // The slot's place is worked out from the party's position, not from the slot control: slot 2
    // is 2 * 150 - 225 = 75 to the right of the party's centre.
    const platform::Vector3 at = _party->transform().Position() + ArmyPartyView::SlotOffset(slot);
    if (seconds <= 0) {
        view->transform().SetPosition(at);
        return;
    }
    view->RunAction(std::make_shared<ActionEaseExponentialOut>(std::make_unique<ActionPositionTo>(at, seconds)));
}

void ArmyViews::FlyFromHand(Card& card, int slot, std::function<void()> landed) {
    auto* view = dynamic_cast<CardView*>(card.View.Get());
    if (view == nullptr || _party == nullptr) {
        // `landed` is still called when there is nothing to animate, so a caller waiting for it
        // can go on.
        if (landed) {
            landed();
        }
        return;
    }
    // This comes before StopAllActions, so an action the handler starts on the view is stopped
    // again below.
    if (OnPlayedByAI) {
        OnPlayedByAI(*view);
    }
    // It leaves the fan: a slide into the fan still under way would pull it back to the
    // hand's size once it has landed.
    view->StopAllActions();
    view->SetCostVisible(false);
    // Both branches below start from the battle size 1 and grow to CARRIED_SCALE.
    view->transform().SetLocalScale({1, 1, 1});
    if (_isPlayer) {
        view->RunAction(std::make_shared<ActionEaseExponentialOut>(std::make_unique<ActionScaleTo>(CARRIED_SCALE, 0.5f)));
    } else {
        // Half a turn over, its face shows.
        platform::WeakHandle<CardView> turned(view);
        // The callback runs later, when the view may be gone, so it holds a weak handle and not
        // the view itself.
        Animations::VerticalFlip(
            *view, 0,
            [turned] {
                if (CardView* live = turned.Get()) {
                    live->Reveal();
                }
            },
            {}, CARRIED_SCALE);
    }
    // In front of the other cards while it flies; back in its row once it has landed.
    const platform::Vector3 at = _party->transform().Position() + ArmyPartyView::SlotOffset(slot) + platform::Vector3{0, 0, -15.1f};
    platform::WeakHandle<CardView> flown(view);
    // The flight and turn take 0.6 s, then the sound plays, then the card bounces from 1.2 back to
    // 1 in 0.4 s. The player's growth above lasts 0.5 s, so it is over before this sequence
    // touches the scale.
    view->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionUnion>(
            std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionPositionTo>(at, FLIGHT_TIME)),
            std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionRotateTo>(platform::Vector3{}, FLIGHT_TIME))),
        CallStep([flown] {
            if (CardView* live = flown.Get()) {
                live->PlaySFX(CardView::SFX::Play);
            }
        }),
        std::make_unique<ActionEaseBounceOut>(std::make_unique<ActionScaleTo>(1.0f, SETTLE_TIME)),
        CallStep([flown, landed = std::move(landed)] {
            if (CardView* live = flown.Get()) {
                // The flight ended at z -15.1; moving back by 15 leaves the card at -0.1, just in
                // front of its slot.
                MoveLocal(*live, {0, 0, 15});
            }
            // This stands outside the handle test, so reaching the step is enough to call
            // `landed`, whether or not the view is still there.
            if (landed) {
                landed();
            }
        })));
}

}  // namespace Alpha
