#include "screens/turn/result/ended_game.hpp"

namespace Alpha {
namespace {

// Compared by address only, never read: ResetGame forgets it before a new game can take the
// same address.
const GameSession* s_ended = nullptr;

}  // namespace

bool MarkGameEnded(const GameSession& session) {
    if (s_ended == &session) {
        return false;
    }
    s_ended = &session;
    return true;
}

void ForgetEndedGame() {
    s_ended = nullptr;
}

}  // namespace Alpha
