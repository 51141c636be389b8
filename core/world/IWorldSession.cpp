/*
 * Holds the session in progress as a plain pointer that SetCurrent replaces without deleting the
 * old one; Require throws while it is null.
 */
#include "core/world/IWorldSession.hpp"

#include "platform/io/errors.hpp"

namespace Alpha {

namespace {
IWorldSession* current = nullptr;
}

IWorldSession* IWorldSession::Current() {
    return current;
}

void IWorldSession::SetCurrent(IWorldSession* session) {
    current = session;
}

IWorldSession& IWorldSession::Require() {
    if (current == nullptr) {
        throw platform::NullReferenceError();
    }
    return *current;
}

}  // namespace Alpha
