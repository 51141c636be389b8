/*
 * Keeps a party of four as two arrays matched by index: Cards holds the card view in a slot or
 * null, and Slots holds the slot controls. Each slot has its own pointer to the same card view, so
 * adding and removing write both places together. Load builds the slots and must come first, since
 * the other methods use Slots without a null test. Placing the cards is a separate step, done at
 * once by SortImmediate.
 */
#include "battle/views/ArmyPartyView.hpp"

#include "battle/rules/CardsCollection.hpp"
#include "battle/views/CardView.hpp"
#include "battle/views/CardViews.hpp"
#include "battle/views/card_handlers.hpp"
#include "battle/views/PartySlot.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/errors.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/child_control.hpp"

namespace Alpha {

void ArmyPartyView::Load() {
    throw platform::NotSupportedError("ArmyPartyView: Loading without parameters doesn't supported!");
}

void ArmyPartyView::Load(CardsCollection& cards, bool isPlayer) {
    for (int i = 0; i < LENGTH; ++i) {
        Card* card = cards.At(i);
        Cards[static_cast<std::size_t>(i)] = card != nullptr ? &CardViews::Create(*card, true, true, 0, false, false) : nullptr;
    }
    // SlotOffset centres the row on the view: slot 0 stands at x -225, slot 1 at -75 and slot 3 at
    // 225.
    for (int i = 0; i < LENGTH; ++i) {
        PartySlot& slot = AddChildControl<PartySlot>(Object(), "Slot" + std::to_string(i), SlotOffset(i));
        slot.EnemySide = !isPlayer;
        slot.Load();
        slot.CardView = Cards[static_cast<std::size_t>(i)];
        Slots[static_cast<std::size_t>(i)] = &slot;
    }
    _isLoaded = true;
}

// `i` must be 0 to 3. The view keeps its place in the world when it changes parent, so moving it
// onto the slot is left to the caller.
void ArmyPartyView::AddCard(int i, CardView& cv) {
    Cards[static_cast<std::size_t>(i)] = &cv;
    Slots[static_cast<std::size_t>(i)]->CardView = &cv;
    cv.Object().SetParent(&Object(), true);
}

// `i` must be the slot that holds `cv`; the entry is cleared without comparing the two.
void ArmyPartyView::RemoveCard(int i, CardView& cv) {
    Cards[static_cast<std::size_t>(i)] = nullptr;
    Slots[static_cast<std::size_t>(i)]->CardView = nullptr;
    cv.Object().SetParent(nullptr, true);
}

bool ArmyPartyView::CanAttack() const {
    for (const CardView* card : Cards) {
        if (card != nullptr && card->ATK() >= 1) {
            return true;
        }
    }
    return false;
}

void ArmyPartyView::SortImmediate() {
    // World positions are used, so the result does not depend on which object a card view has as
    // its parent.
    const platform::Vector3 origin = transform().Position();
    for (int i = 0; i < LENGTH; ++i) {
        if (CardView* card = Cards[static_cast<std::size_t>(i)]) {
            card->transform().SetPosition(origin + SlotOffset(i));
        }
    }
}

void ArmyPartyView::AnimateIn(float delay, std::function<void()> callback) {
    for (int i = 0; i < LENGTH; ++i) {
        // The callback hangs on slot 3 and not on a card, because the slot exists even when it is
        // empty. With delay 0.2 the last flip starts at 0.5.
        const float at = delay + 0.1f * static_cast<float>(i);
        Animations::VerticalFlipIn(*Slots[static_cast<std::size_t>(i)], at,
                                   i == LENGTH - 1 ? callback : std::function<void()>{}, 1);
        if (CardView* card = Cards[static_cast<std::size_t>(i)]) {
            Animations::VerticalFlipIn(*card, at, {}, 1);
        }
    }
}

float ArmyPartyView::AnimateOut(float delay, std::function<void()> callback) {
    for (int i = 0; i < LENGTH; ++i) {
        const float at = delay + 0.1f * static_cast<float>(i);
        Animations::VerticalFlipOut(*Slots[static_cast<std::size_t>(i)], at, std::nullopt,
                                    i == LENGTH - 1 ? callback : std::function<void()>{});
        if (CardView* card = Cards[static_cast<std::size_t>(i)]) {
            Animations::VerticalFlipOut(*card, at, std::nullopt, {});
        }
    }
    // Four steps of 0.1 s, counted from the end of `delay`; the delay itself is not included.
    return 0.4f;
}

// The three setters work on the views in Cards at the time of the call. AddCard leaves a view's
// handlers alone, so a card that enters later needs its own.
void ArmyPartyView::SetCardsTapHandler(const CardInputHandler& handler) {
    SetEachHandler(Cards, &CardView::OnTap, handler);
}

void ArmyPartyView::SetCardsDragHandler(const CardInputHandler& handler) {
    SetEachHandler(Cards, &CardView::OnDrag, handler);
}

void ArmyPartyView::SetCardsDropHandler(const CardInputHandler& handler) {
    SetEachHandler(Cards, &CardView::OnDrop, handler);
}

}  // namespace Alpha
