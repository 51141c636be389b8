/*
 * Leads from the open screen to the world map in a fixed order: effects and central button first,
 * then the screen's Close, whose callback opens the map.
 */
#include "screens/gameplay/exit_to_map.hpp"

#include "core/ButtonStates.hpp"
#include "platform/engine/EngineObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "screens/gameplay/IGameState.hpp"
#include "screens/gameplay/hud/CentralButton.hpp"

namespace Alpha::Help {

void ExitToMap(bool endTurn, int lastAudienceRegion) {
    Gameplay* root = Gameplay::Instance();
    if (root == nullptr) {
        return;
    }
    root->StopCataclysmEffect();
    root->StopPlagueEffect();
    root->StopWarEffect();
    if (CentralButton* central = root->CentralButton()) {
        central->SetState(ButtonStates::Disabled());
    }
    IGameState* screen = root->RootControl();
    if (screen == nullptr) {
        root->OpenWorldMap(endTurn, lastAudienceRegion, true, false);
        return;
    }
    // The callback may run after this function has returned, so it captures a weak handle and
    // copies of both values instead of the raw root pointer.
    platform::WeakHandle<Gameplay> alive(root);
    screen->Close([alive, endTurn, lastAudienceRegion] {
        if (Gameplay* live = alive.Get()) {
            live->OpenWorldMap(endTurn, lastAudienceRegion, true, false);
        }
    });
}

}  // namespace Alpha::Help
