/*
 * Turns the analytics log in a data folder into short strings that a test can compare with a list
 * of expected events. The text is cut at line breaks and each line is searched for fixed markers,
 * not parsed as JSON, so the reader depends on the exact spelling and order in which the events
 * are written.
 */
#pragma once

#include "platform/io/FileSystem.hpp"
#include "platform/io/paths.hpp"
#include "platform/sdk/GameAnalyticsSdk.hpp"

#include <string>
#include <vector>

namespace platform::sdk::testing {

// The events of "analytics.jsonl" as "name" or "name=value", in file order; the time is
// checked for its form and left out.
inline std::vector<std::string> ReadAnalyticsEvents(FileSystem& files, const std::string& dataDir) {
    std::vector<std::string> events;
    const std::string path = JoinPath(dataDir, GameAnalyticsSdk::FileName);
    // A log that was never written counts as no events, not as an error.
    if (!files.Exists(path)) {
        return events;
    }
    const auto bytes = files.ReadAll(path);
    const std::string text(bytes.begin(), bytes.end());
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        // A last line without a line break gives npos: substr then takes the rest, and the start
        // moves to the end of the text to stop the loop.
        start = end == std::string::npos ? text.size() : end + 1;
        const std::size_t nameStart = line.find("{\"name\":\"") + 9;
        const std::size_t nameEnd = line.find('"', nameStart);
        std::string event = line.substr(nameStart, nameEnd - nameStart);
        const std::size_t value = line.find(",\"value\":");
        if (value != std::string::npos) {
            // The marker is 9 characters long and the value runs to the next comma, so
            // {"name":"a","value":3,"time":"..."} gives "a=3". The search starts at value + 1 to
            // pass the marker's own comma.
            event += "=" + line.substr(value + 9, line.find(',', value + 1) - value - 9);
        }
        if (line.find(",\"time\":\"") == std::string::npos || line.back() != '}') {
            event += " (malformed)";
        }
        events.push_back(event);
    }
    return events;
}

}  // namespace platform::sdk::testing
