#pragma once

#include "core/DialogResult.hpp"

#include <memory>

namespace Alpha {

class Faction;
class Region;

// Why the ruler fell; the revolution dialog picks its text by it.
enum class RevolutionReason { NoMoney = 0, WasKilled = 1, LostCapital = 2 };

// The dialogs the turn rules put before the player. Each call builds its dialog and appends
// it to the root controller's dialog pool, which shows the dialogs one at a time in queue
// order; the handler runs once, when that dialog closes, never inside the call. The dialog
// subsystem implements it; tests answer as a scripted player would.
class ITurnDialogs {
public:
    virtual ~ITurnDialogs() = default;

    // The reward for a region won in battle, showing `value` as money.
    virtual void CreateRegionInvadedReward(int value, DialogHandler onClose) = 0;
    // The world-domination share dialog; nothing waits for it.
    virtual void ShowWorldDomination() = 0;
    // The reward for owning the whole world, showing `value` as star coins.
    virtual void CreateWorldInvadedReward(int value, DialogHandler onClose) = 0;
    virtual void CreateScenarioWin(DialogHandler onClose) = 0;
    virtual void CreateScenarioDefeat(DialogHandler onClose) = 0;

    // The revolution dialog; it also requests the friends' score table for the result screen.
    virtual void Revolution(RevolutionReason reason, DialogHandler onClose) = 0;
    // A war lost against `faction` in `region`. The faction is shared because a lost region
    // replaces its factions before the dialog shows.
    virtual void WarDefeat(std::shared_ptr<const Faction> faction, const Region& region,
                           DialogHandler onClose) = 0;
    // The ruler struck in the capital: yes hires security for 100 stars and closes Positive
    // (too few stars open the market instead), no closes Negative. `who` -1 picks the
    // faction's generic group text.
    virtual void AssasinationFatal(std::shared_ptr<const Faction> faction, DialogHandler onClose,
                                   int who) = 0;
    // The empty treasury: yes buys `multiplier` million money for `multiplier` × 100 stars
    // and closes Positive only once paid.
    virtual void NoMoney(int multiplier, DialogHandler onClose) = 0;
};

}  // namespace Alpha
