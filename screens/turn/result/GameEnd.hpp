#pragma once

#include "core/turn/IGameEnd.hpp"

namespace Alpha {

// The turn rules' end of the game: Help::EndGame.
class GameEnd final : public IGameEnd {
public:
    void EndGame(bool revolution) override;
};

}  // namespace Alpha
