#pragma once

#include "platform/engine/Vector3.hpp"

#include <vector>

namespace Alpha {

class ArmyPartyView;
class CardView;

// The beginner's hint of a move while the player idles in a manual turn: when the time is
// out the pointing hand swipes an affordable hand card onto the empty party slot nearest to
// it, swipes along the hand when every affordable card lies off the screen, or taps the
// turn button when nothing can be played, and the count starts again. The hall decides
// when it runs (its first card battles, outside the home-invasion tutorial) and tells it
// when the player picks up or lets go of a card.
class IdleHint {
public:
    // Seconds of idling before the first hint, and before the next after a tap hint.
    static constexpr float IDLE_TIME = 10.0f;
    // Seconds before a swipe hint repeats.
    static constexpr float REPEAT_TIME = 5.0f;
    // A card this close to a screen edge counts as off the screen.
    static constexpr float EDGE_MARGIN = 40.0f;
    static constexpr float SWIPE_LENGTH = 40.0f;
    static constexpr platform::Vector3 CARD_GRIP{-20, 30, 0};

    // What ShowMoveVariant points at.
    struct Board {
        const std::vector<CardView*>* Hand = nullptr;
        platform::Vector3 HandPosition;
        const ArmyPartyView* Party = nullptr;
        platform::Vector3 TurnButton;
        // The visible area's left and right edges in world units.
        float Left = 0;
        float Right = 0;
    };

    // A change of the flag starts the count again.
    void SetIdle(bool idle);
    bool Idle() const { return _idle; }
    float Timer() const { return _idleTimer; }
    // One frame of `seconds`: counts down while idle, `running` and not yet out, and shows
    // the hint when the count falls below 0.
    void Update(float seconds, bool running, const Board& board);
    void ShowMoveVariant(const Board& board);

private:
    bool _idle = false;
    float _idleTimer = IDLE_TIME;
};

}  // namespace Alpha
