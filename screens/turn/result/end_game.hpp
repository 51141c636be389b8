#pragma once

#include <string_view>

namespace Alpha::Help {

// Ends the running game: with `revolution` the profile counts one more revolution; the HUD
// hides, the gameplay root stops catching the back key, "Anarchist" advances and the open
// screen closes before the result screen opens. A game ends once: a second call for the
// same game (the report's home defeat and a turn-condition revolution in one turn) is
// logged and ignored until Help::ResetGame closes its accounts.
void EndGame(bool revolution);
// Creates the result screen "ResultControl" under the gameplay root and loads it.
void ShowResult();
// Offers a mark key for the game: the first mark of a game without one is taken, later ones
// replace it on a draw above one half.
void SaveMark(std::string_view mark);
// Closes the accounts of the current game (analytics, the turns leaderboard, per-game
// counters); with `startNew` a new game for the same scenario becomes current at once.
// Without it the finished game stays current and the caller clears it.
void ResetGame(bool startNew);

}  // namespace Alpha::Help
