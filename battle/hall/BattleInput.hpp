#pragma once

// The player's hands on the battle: a hand card dragged onto a free slot of the party is
// played, a party card dragged onto an enemy (with the aiming arrow) attacks it, a tap opens
// the card's sheet; the AI's cards take no input. Refused while the rules are busy, in the
// enemy's turn and in auto-battle, so the board the AI is searching never changes under it.

#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"

#include <string>

namespace Alpha {

class ArmyHall;
class BattleHint;
class CardPointer;
class CardView;
class CardZoneChangedEvent;

class BattleInput {
public:
    static constexpr float DRAG_Z_OFFSET = 15.0f;
    static constexpr float CARD_DRAG_SCALE = 1.2f;
    static constexpr platform::Vector3 HINT_OFFSET{0, -505, -30};

    explicit BattleInput(ArmyHall& hall) : _hall(hall) {}

    // Every card of both hands and parties gets the handlers of where it stands.
    void BindAll();
    void BindHandCard(CardView& view, bool player);
    void BindPartyCard(CardView& view, bool player);
    // A card that changed zone takes the handlers and the face of its new place.
    void OnCardZoneChanged(const CardZoneChangedEvent& e);

    void OnCardDrag(CardView& card, platform::Vector3 delta, platform::Vector2 screen);
    void OnCardPlayDrop(CardView& card, platform::Vector3 delta, platform::Vector2 screen);
    void OnCardHitDrag(CardView& card, platform::Vector3 delta, platform::Vector2 screen);
    void OnCardHitDrop(CardView& card, platform::Vector3 delta, platform::Vector2 screen);
    void OnCardViewTap(CardView& card, platform::Vector3 delta, platform::Vector2 screen);
    void ShowHint(const std::string& text);

    // A hand card is held: the power bar shows its reservation, not the side's power.
    bool Dragging() const { return _activeCard != nullptr; }
    BattleHint* Hint() const { return _popupHint; }
    CardPointer* Aim() const { return _aim; }

private:
    int HandIndexOf(const CardView& card) const;
    void ReturnCardToTheHand(CardView& card);
    // The player's manual turn with the rules at rest.
    bool PlayerMayAct() const;

    ArmyHall& _hall;
    CardView* _activeCard = nullptr;
    BattleHint* _popupHint = nullptr;
    CardPointer* _aim = nullptr;
    // The attack drag so far, from the card to the finger.
    platform::Vector3 _aimDrag;
};

}  // namespace Alpha
