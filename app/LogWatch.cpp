/*
 * Sits in the log's sink for its lifetime: an entry is judged by IsFault, counted if it is a
 * fault, and passed on to the sink installed before. One mutex guards the count, the kept lines
 * and the previous sink, since entries and queries may come from different threads.
 */
#include "app/LogWatch.hpp"

#include <utility>

namespace app {

LogWatch::LogWatch() {
    platform::Log::Sink previous = platform::Log::SetSink([this](const platform::LogEntry& entry) {
        const std::lock_guard lock(_mutex);
        if (IsFault(entry)) {
            ++_count;
            // The count goes on past KeptFaults and just the text stops: after seven faults the
            // count is 7 and five lines are kept.
            if (_first.size() < KeptFaults) {
                _first.push_back(std::string(platform::Log::LevelName(entry.level)) + ": " + entry.message);
            }
        }
        // Empty only for an entry logged by another thread while the watch was being set up.
        if (_previous) {
            _previous(entry);
        }
    });
    const std::lock_guard lock(_mutex);
    _previous = std::move(previous);
}

LogWatch::~LogWatch() {
    platform::Log::Sink previous;
    {
        const std::lock_guard lock(_mutex);
        previous = std::move(_previous);
    }
    platform::Log::SetSink(std::move(previous));
}

bool LogWatch::IsFault(const platform::LogEntry& entry) {
    switch (entry.level) {
        case platform::LogLevel::Error:
        case platform::LogLevel::Exception:
            return true;
        case platform::LogLevel::Warning:
            return entry.message.starts_with(platform::Log::MissingAssetPrefix);
        case platform::LogLevel::Info:
            return false;
    }
    return false;
}

std::size_t LogWatch::FaultCount() const {
    const std::lock_guard lock(_mutex);
    return _count;
}

std::vector<std::string> LogWatch::FirstFaults() const {
    const std::lock_guard lock(_mutex);
    return _first;
}

}  // namespace app
