#pragma once

#include <functional>

namespace Alpha {

class GameSession;

// A screen routed by the gameplay root: exactly one is open at a time, and its values go
// into the saved game so that reopening the game rebuilds it.
class IGameState {
public:
    virtual ~IGameState() = default;

    // Writes the screen's values into the session's saved screen values.
    virtual void SaveState(GameSession& session) = 0;
    // Rebuilds the screen from those values, in place of its normal Load.
    virtual void LoadState(GameSession& session) = 0;
    // Locks the screen, plays its closing animation, destroys its object, then calls callBack
    // when one is given.
    virtual void Close(std::function<void()> callBack) = 0;
};

}  // namespace Alpha
