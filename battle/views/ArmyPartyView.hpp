#pragma once

#include "battle/views/CardInputHandler.hpp"
#include "ui/controls/KGUI.hpp"

#include <array>
#include <functional>

namespace Alpha {

class CardView;
class CardsCollection;
class PartySlot;

// An army's party: four fixed slots side by side, CARDS_MARGIN apart and centred on the
// view, each holding a card view or nothing. The owner places the card views on their
// slots.
class ArmyPartyView final : public KGUI {
public:
    static constexpr int LENGTH = 4;
    static constexpr float CARDS_MARGIN = 150.0f;

    // Refused with a not-supported error: the party loads with its cards.
    void Load() override;
    // Views of the collection's cards in their slots (battle views); `isPlayer` decides
    // whether the slots show the attack markers.
    void Load(CardsCollection& cards, bool isPlayer);

    void AddCard(int i, CardView& cv);
    // The view stays where it is in the world.
    void RemoveCard(int i, CardView& cv);
    // Some card shows an ATK of at least 1.
    bool CanAttack() const;
    void SortImmediate();
    // Slot i and its card flip in after delay + 0.1 i; the callback comes with slot 3.
    void AnimateIn(float delay, std::function<void()> callback);
    float AnimateOut(float delay, std::function<void()> callback);

    void SetCardsTapHandler(const CardInputHandler& handler);
    void SetCardsDragHandler(const CardInputHandler& handler);
    void SetCardsDropHandler(const CardInputHandler& handler);

    // Where slot i stands relative to the view.
    static platform::Vector3 SlotOffset(int i) { return {static_cast<float>(i) * CARDS_MARGIN - 225.0f, 0, 0}; }

    std::array<CardView*, LENGTH> Cards{};
    std::array<PartySlot*, LENGTH> Slots{};
};

}  // namespace Alpha
