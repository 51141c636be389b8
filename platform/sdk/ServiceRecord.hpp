#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace platform::sdk {

// The stand-in game service's record as it lies in its file: a JSON object with the objects
// "achievements" and "leaderboards", each mapping an identifier to its best score.
struct ServiceRecord {
    using Scores = std::map<std::string, std::int64_t>;

    Scores achievements;
    Scores leaderboards;

    // Raises (FormatError, or the parser's error) on anything the service never writes: text
    // that is no JSON object, a part that is no object, a score that is not an integer of
    // 64 bits (1e300, 2.5, "7", 2^63).
    static ServiceRecord Parse(std::span<const std::uint8_t> bytes);
    std::string Text() const;
};

}  // namespace platform::sdk
