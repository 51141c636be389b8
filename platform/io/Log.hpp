#pragma once

// The one log of the program. Every layer writes here; the sink is stderr by default and
// tests replace it (see LogCapture) to assert on what was logged.

#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include <exception>

namespace platform {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static constexpr std::string_view MissingAssetPrefix = "Missing asset: ";

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    // A sprite, text or other asset a screen asked for and did not find: a warning whose
    // message starts with MissingAssetPrefix, so that a strict run can count them.
    static void MissingAsset(std::string_view what);
    static void Error(std::string_view message);
    // Logs an exception's message at the Exception level.
    static void Exception(const std::exception& error);
    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink and returns the previous one; an empty sink restores stderr.
    static Sink SetSink(Sink sink);

    static std::string_view LevelName(LogLevel level);
};

// Collects every entry logged while it lives, then restores the previous sink.
// Tests use it to check that a failure was logged, and with which words.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return _entries; }
    // True when some entry of the level contains the text.
    bool Contains(LogLevel level, std::string_view text) const;
    bool Contains(std::string_view text) const;
    std::size_t Count(LogLevel level) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
    Log::Sink _previous;
};

}  // namespace platform
