#pragma once

#include "core/session/IGameSessionHost.hpp"
#include "core/turn/IStateSaver.hpp"

namespace Alpha {

// What the game session and the turn rules ask of the game root: scene switches through the
// switcher with the vertical transition, the state save of the application delegate, and
// the gameplay scene's and the quest panel's parts forwarded to them when installed
// (AppDelegate::Neighbours), else skipped.
class GameRootHost final : public IGameSessionHost, public IStateSaver {
public:
    void SwitchScene(std::string_view sceneName, float delaySeconds) override;
    void ResetGame(bool startNew) override;
    void SaveRootState(GameSession& session) override;
    void HideQuestButton(bool animate) override;

    void SaveStates() override;
};

}  // namespace Alpha
