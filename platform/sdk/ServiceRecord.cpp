/*
 * Converts the score record between JSON bytes and two maps. Parse checks the shape before it
 * reads values and fails as a whole, so a caller never gets a half-read record; Text writes what
 * Parse accepts.
 */
#include "platform/sdk/ServiceRecord.hpp"

#include "platform/io/errors.hpp"

#include <nlohmann/json.hpp>

#include <limits>

namespace platform::sdk {

namespace {

void ReadScores(const nlohmann::json& json, const char* name, ServiceRecord::Scores& scores) {
    const auto it = json.find(name);
    // A missing part is no error and leaves its map empty.
    if (it == json.end()) {
        return;
    }
    if (!it->is_object()) {
        throw FormatError(std::string("The part '") + name + "' is not an object");
    }
    for (const auto& [identifier, score] : it->items()) {
        // get<std::int64_t>() of a float out of range is undefined behaviour, and of an
        // unsigned above the range wraps: only integers that fit are scores.
        const bool fits = score.is_number_integer() &&
                          (!score.is_number_unsigned() ||
                           score.get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<std::int64_t>::max()});
        if (!fits) {
            throw FormatError("The score of '" + identifier + "' is not a 64-bit integer");
        }
        scores[identifier] = score.get<std::int64_t>();
    }
}

}  // namespace

ServiceRecord ServiceRecord::Parse(std::span<const std::uint8_t> bytes) {
    // Malformed text, empty input included, raises the parser's own error here, not FormatError.
    const nlohmann::json json = nlohmann::json::parse(bytes.begin(), bytes.end());
    if (!json.is_object()) {
        throw FormatError("The record is not a JSON object");
    }
    ServiceRecord record;
    ReadScores(json, "achievements", record.achievements);
    ReadScores(json, "leaderboards", record.leaderboards);
    return record;
}

std::string ServiceRecord::Text() const {
    // Empty maps become empty objects, which ReadScores accepts. Keys come out sorted, so equal
    // records give equal text.
    const nlohmann::json json = {{"achievements", achievements}, {"leaderboards", leaderboards}};
    return json.dump(2);
}

}  // namespace platform::sdk
