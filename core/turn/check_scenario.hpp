#pragma once

namespace Alpha {
struct TurnNeighbours;
}

namespace Alpha::Help {

// The scenario part of the turn conditions: when the current session's scenario is won
// (asked first) or lost, queues its end dialog and returns true. The won dialog's close
// deals the reward cards (the scenario's card on the first win, one card of a random capital
// faction on a repeated win) and ends the game; the lost one's ends the game. False in the
// campaign and while neither trigger holds.
bool CheckScenario(const TurnNeighbours& neighbours);

}  // namespace Alpha::Help
