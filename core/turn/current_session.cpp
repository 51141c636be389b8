/*
 * Turns a missing game session into an exception, so callers get a reference they need not check.
 */
#include "core/turn/current_session.hpp"

#include "core/session/GameSession.hpp"
#include "platform/io/errors.hpp"

namespace Alpha {

GameSession& RequireCurrentSession() {
    GameSession* session = GameSession::Current();
    if (session == nullptr) {
        throw platform::NullReferenceError();
    }
    return *session;
}

}  // namespace Alpha
