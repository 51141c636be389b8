#pragma once

namespace Alpha {

class GameSession;

// The game in progress, for the turn rules, which always act on it; raises the
// null-reference error when there is none.
GameSession& RequireCurrentSession();

}  // namespace Alpha
