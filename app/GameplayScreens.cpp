/*
 * Forwards each call to the current gameplay root or session, looked up afresh and tested for null
 * each time. The reset alone goes through a function installed beforehand.
 */
#include "app/GameplayScreens.hpp"

#include "core/session/GameSession.hpp"
#include "platform/io/Log.hpp"
#include "screens/gameplay/Gameplay.hpp"

namespace app {

bool GameplayScreens::WorldMapOpen() const {
    // A missing root, root control or session counts as the map not being open.
    const Alpha::Gameplay* root = Alpha::Gameplay::Instance();
    const Alpha::GameSession* session = Alpha::GameSession::Current();
    return root != nullptr && root->RootControl() != nullptr && session != nullptr &&
           session->State == Alpha::GameSession::States::Map;
}

void GameplayScreens::ResetGame(bool startNew) {
    if (!_reset) {
        platform::Log::Error("The game reset is not built yet");
        return;
    }
    _reset(startNew);
}

void GameplayScreens::SaveRootState(Alpha::GameSession& session) {
    (void)session;
    // The root writes into the current session, which is the one being saved.
    if (Alpha::Gameplay* root = Alpha::Gameplay::Instance()) {
        root->SaveRootState();
    }
}

}  // namespace app
