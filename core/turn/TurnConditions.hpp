#pragma once

#include "core/turn/ITurnDialogs.hpp"
#include "core/turn/TurnNeighbours.hpp"

namespace Alpha {

class Region;

// The decisions put before the player after every end of turn and whenever the gameplay
// scene restores a saved game: a region won in battle, the whole world owned, the scenario's
// end, and the revolutions (capital lost, war lost at home, ruler killed, treasury empty).
// At most one decision dialog is queued at a time, under the gameplay root's guard; a dialog
// that lets play go on clears the guard and runs the checks again from the top when it
// closes, so the conditions are worked off one after another in that order. A decision that
// ends the game leaves the guard set. Works on the current game session and profile.
//
// The queued dialogs call back into this object: it must outlive them.
class TurnConditions {
public:
    explicit TurnConditions(const TurnNeighbours& neighbours) : _neighbours(neighbours) {}
    TurnConditions(const TurnConditions&) = delete;
    TurnConditions& operator=(const TurnConditions&) = delete;

    // Returns at once; its results come as the dialogs close.
    void CheckTurnConditions();

private:
    // True when an event of the capital decided (a dialog was queued).
    bool CheckCapitalEvents(Region& home);
    void CheckTreasury(int money);
    // Clears the guard and runs the checks again: the decision let play go on.
    void Resume();
    // The game ends once the revolution dialog closes.
    void QueueRevolution(RevolutionReason reason);

    TurnNeighbours _neighbours;
};

}  // namespace Alpha
