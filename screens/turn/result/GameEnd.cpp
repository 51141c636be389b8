/*
 * Passes the revolution flag on unchanged; all the work happens in Help::EndGame.
 */
#include "screens/turn/result/GameEnd.hpp"

#include "screens/turn/result/end_game.hpp"

namespace Alpha {

void GameEnd::EndGame(bool revolution) {
    Help::EndGame(revolution);
}

}  // namespace Alpha
