/*
 * Looks a key up in the session's StateValues and returns the value only when the stored variant
 * holds exactly the requested type. Nothing is converted: an integer 1 read through ReadSavedBool
 * gives none, not true.
 */
#include "battle/rules/saved_values.hpp"

#include "core/session/GameSession.hpp"

#include <variant>

namespace Alpha {
namespace {

template <class T>
std::optional<T> Read(const GameSession& session, std::string_view key) {
    const SerializableValue* value = session.StateValues.Find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (const T* typed = std::get_if<T>(&value->Value)) {
        return *typed;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::int32_t> ReadSavedInt(const GameSession& session, std::string_view key) {
    return Read<std::int32_t>(session, key);
}

std::optional<bool> ReadSavedBool(const GameSession& session, std::string_view key) {
    return Read<bool>(session, key);
}

}  // namespace Alpha
