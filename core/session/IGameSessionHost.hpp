#pragma once

#include <string_view>

namespace Alpha {

class GameSession;

// What the session asks of the screens and the game root while it saves and loads: the
// animated scene switch, the game reset, the gameplay scene's record of its open screen and
// the quest panel. The game root installs the implementation (GameSession::SetHost); tests
// install a fake. Without one these calls are skipped.
class IGameSessionHost {
public:
    virtual ~IGameSessionHost() = default;

    // Switches to the named scene ("MainMenu", "Gameplay") with the vertical transition
    // started after `delaySeconds`.
    virtual void SwitchScene(std::string_view sceneName, float delaySeconds) = 0;
    // The end-of-game reset; with `startNew` a new session for the same scenario replaces
    // the current one.
    virtual void ResetGame(bool startNew) = 0;
    // When the gameplay scene exists, its open screen stores what it needs to be rebuilt
    // into the session's saved values (AddValue); otherwise nothing.
    virtual void SaveRootState(GameSession& session) = 0;
    virtual void HideQuestButton(bool animate) = 0;
};

}  // namespace Alpha
