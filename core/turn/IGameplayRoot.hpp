#pragma once

namespace Alpha {

class ICardsSplash;

// What the turn rules use of the gameplay scene's root: the guard of the turn conditions,
// the head-up display's turn counter and music, and the card splash it hosts. The gameplay
// scene implements it.
class IGameplayRoot {
public:
    virtual ~IGameplayRoot() = default;

    // Set while a decision dialog of the turn conditions is open; the checks do nothing then.
    virtual bool TurnConditionsInCheck() const = 0;
    virtual void SetTurnConditionsInCheck(bool inCheck) = 0;
    // The turn counter's pulse.
    virtual void IncreaseTurnsEffect() = 0;
    // War music while a region holds a war, event music while one holds a cataclysm or a
    // plague, else the standard music.
    virtual void UpdateMusic() = 0;
    // A new card splash attached to the root as its open splash; it lives until it closes.
    virtual ICardsSplash& CreateCardsSplash() = 0;
};

}  // namespace Alpha
