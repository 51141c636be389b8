#pragma once

#include "game/root/root_neighbours.hpp"

#include <functional>

namespace app {

// The application delegate's and the session's way to the gameplay scene's root: whether
// its open screen is the map, its state save into the session, and the end-of-game reset
// (installed by the results screens; logged while missing). Nothing while no root lives.
class GameplayScreens final : public Alpha::IGameplayScreens {
public:
    using Reset = std::function<void(bool startNew)>;

    void SetReset(Reset reset) { _reset = std::move(reset); }

    bool WorldMapOpen() const override;
    void ResetGame(bool startNew) override;
    void SaveRootState(Alpha::GameSession& session) override;

private:
    Reset _reset;
};

}  // namespace app
