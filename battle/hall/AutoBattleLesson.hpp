#pragma once

#include "framework/core/Event.hpp"
#include "platform/engine/EngineObject.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <memory>

namespace Alpha {

class ExitBattleControl;
class KButton;

// The once-per-profile lesson that shows the battle menu's auto-battle. A player who pulls
// the menu's tab is taught at once and then pointed at the auto button; one whose army has
// grown to six power without pulling it is pointed at the tab instead. Whatever the player
// presses in the menu next takes the pointing hand away. The hall holds one for the battle.
class AutoBattleLesson {
public:
    static constexpr int Step = 44;
    // The player's maximum power at which the lesson points at the tab unasked.
    static constexpr int UnaskedPower = 6;

    // Waits on the menu's tab while the profile still has the lesson to see.
    void Bind(ExitBattleControl& menu);
    // The start of a player turn outside the home-invasion tutorial, with the player's
    // maximum power.
    void OnPlayerTurn(int maxPower);

private:
    using Token = Ostra::Event<KButton&>::Token;

    platform::WeakHandle<ExitBattleControl> _menu;
    // The tab's handler that teaches the lesson; shared with the handler itself, which
    // takes itself off the tab.
    std::shared_ptr<Token> _tutor;
};

}  // namespace Alpha
