/*
 * Ends the current game and brings up the result screen. EndGame passes the once-per-game guard,
 * updates the profile, clears the gameplay interface and lets an open state close first.
 * ShowResult then runs from that state's close callback, or directly when none is open.
 */
#include "screens/turn/result/end_game.hpp"

#include "core/profile/AchievementProgress.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "screens/gameplay/IGameState.hpp"
#include "screens/shell/BackButtonHelper.hpp"
#include "screens/turn/result/ResultControl.hpp"
#include "screens/turn/result/ended_game.hpp"

namespace Alpha::Help {

void EndGame(bool revolution) {
    GameSession* session = GameSession::Current();
    if (session == nullptr) {
        platform::Log::Error("Help: EndGame without a running game");
        return;
    }
    // The guard stands before every side effect, so a repeated call can't count a second
    // revolution or open a second screen.
    if (!MarkGameEnded(*session)) {
        platform::Log::Warning("Help: the game has ended already, EndGame ignored");
        return;
    }
    if (revolution) {
        Player& player = Player::RealPlayer();
        player.SetRevolutions(player.Revolutions() + 1);
    }
    Gameplay* root = Gameplay::Instance();
    if (root != nullptr) {
        root->HideGui();
        if (BackButtonHelper* back = BackButtonHelper::Existing()) {
            back->Free(root);
        }
    }
    AchievementProgress::IncreaseBy("Anarchist", 1);
    if (IGameState* open = root != nullptr ? root->RootControl() : nullptr) {
        // The result screen waits for the close callback; the return keeps it from being opened
        // twice.
        open->Close([] { ShowResult(); });
        return;
    }
    ShowResult();
}

void ShowResult() {
    Gameplay* root = Gameplay::Instance();
    if (root == nullptr) {
        platform::Log::Warning("Help: no gameplay root, the result screen opens on its own");
    }
    ResultControl& result = ResultControl::Create(root != nullptr ? &root->Object() : nullptr);
    result.Load();
}

}  // namespace Alpha::Help
