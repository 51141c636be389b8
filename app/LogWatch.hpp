#pragma once

#include "platform/io/Log.hpp"

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace app {

// Counts, while it lives, what a strict scripted run does not accept from the game: logged
// errors and exceptions, and missing sprites and texts. Every entry still reaches the sink
// that was there before, so the run's log stays whole.
class LogWatch {
public:
    LogWatch();
    ~LogWatch();
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

    std::size_t FaultCount() const;
    // The first faults, one line each, for the run's report.
    std::vector<std::string> FirstFaults() const;

    static bool IsFault(const platform::LogEntry& entry);

private:
    static constexpr std::size_t KeptFaults = 5;

    // The game logs from worker threads too.
    mutable std::mutex _mutex;
    std::size_t _count = 0;
    std::vector<std::string> _first;
    platform::Log::Sink _previous;
};

}  // namespace app
