#pragma once

#include "battle/views/CardInputHandler.hpp"
#include "ui/controls/KGUI.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace platform {
class PanGesture;
struct GestureStateChange;
}  // namespace platform

namespace Alpha {

class CardView;
class CardsCollection;
class HandButton;
class KSprite;

// An army's hand as a fan: the cards stand on the rim of an invisible wheel of radius
// RADIUS whose top is the view's origin, two degrees apart each, and the whole wheel turns
// to scroll a long hand sideways, with momentum after a flick, or a card a notch under the
// mouse wheel. The enemy's cards are face
// down. In army building the hand also shows the automatic-fill button while it is empty.
//
// Touch: a card's drag and the hand's scroll share the finger that lands on a card. The
// card's pan starts only on vertical movement and the hand's only on horizontal movement
// (each past the gesture library's threshold on its own axis); they are exclusive
// gestures, so the first one recognised wins the touch and the other fails at once: a
// swipe sideways over a card scrolls the hand (the card's drag fails and its OnDragFailed
// runs), a swipe upwards lifts the card and the hand stays where it is.
class ArmyHandView final : public KGUI {
public:
    static constexpr float CARDS_SCALE = 0.85f;
    static constexpr float RADIUS = 1800.0f;

    // Refused with a not-supported error: the hand loads with its cards.
    void Load() override;
    // Views of the collection's cards (face down unless `isPlayer`), in order.
    void Load(CardsCollection& cards, bool isPlayer);

    // Battle layout (top strip) or army building (both strips and the fill button).
    void SetMode(bool battle);
    // Puts the card into the fan: at `forceInsert` when 0 or more, else before the first
    // card right of it. Answers the index the collection inserts at, -1 for the end.
    int AddCard(CardView& card, int forceInsert);
    void RemoveCard(CardView& card);
    // True when the card's centre lies within the hand's drop zone; the card then scales
    // to its size in the hand.
    bool CanAddCard(CardView& card);
    void Sort();
    // Where the card at `index` comes to rest in the fan: a card just dealt or sorted is
    // still on its way there.
    platform::Vector3 RestingPosition(int index) const;
    // Turns the wheel by -0.03 degrees per unit of `delta`; false at the screen's edges or
    // without cards.
    bool Scroll(float delta);
    // Starts the decaying scroll of a flick; a running one is replaced.
    void StartMomentum(float impulse);
    bool HasMomentum() const { return _impulse.has_value(); }
    float Impulse() const { return _impulse.value_or(0.0f); }

    float AnimateIn(float delay, std::function<void()> callback);
    float AnimateOut(float delay, std::function<void()> callback);

    void SetCardsTapHandler(const CardInputHandler& handler);
    void SetCardsDragHandler(const CardInputHandler& handler);
    void SetCardsDropHandler(const CardInputHandler& handler);

    std::vector<CardView*> Cards;
    std::function<void()> OnAutoBuild;

    platform::SceneObject* Wheel() const { return _wheel; }
    HandButton* AutoButton() const { return _auto; }
    platform::PanGesture* ScrollRecognizer() const { return _pan; }
    float StartAngle() const { return _startAngle; }
    float MaxAngle() const { return _maxAngle; }
    bool ManageMode() const { return _manageMode; }

protected:
    void LateUpdate() override;

private:
    void OnScroll(const platform::GestureStateChange& change);
    float WheelAngle() const;
    // The point of the fan at angle `theta` on the wheel's circle.
    platform::Vector3 FanPoint(float theta, float depth) const;

    platform::Vector2 _catchZone;
    platform::SceneObject* _wheel = nullptr;
    KSprite* _topBack = nullptr;
    KSprite* _bottomBack = nullptr;
    HandButton* _auto = nullptr;
    platform::PanGesture* _pan = nullptr;
    float _startAngle = 90.0f;
    float _maxAngle = 0.0f;
    bool _manageMode = false;
    float _lastStep = 0.0f;
    std::optional<float> _impulse;
};

}  // namespace Alpha
