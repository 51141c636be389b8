#pragma once

// Typed reads of the session's saved screen values for the battle's restore. A key that is
// missing or holds another kind reads as none; the caller decides what that means.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Alpha {

class GameSession;

std::optional<std::int32_t> ReadSavedInt(const GameSession& session, std::string_view key);
std::optional<bool> ReadSavedBool(const GameSession& session, std::string_view key);

}  // namespace Alpha
