#pragma once

namespace Alpha {

class GameSession;

// The one-end-per-game guard of Help::EndGame: true the first time for a game, false for
// every later call until ForgetEndedGame (Help::ResetGame) or another game.
bool MarkGameEnded(const GameSession& session);
void ForgetEndedGame();

}  // namespace Alpha
