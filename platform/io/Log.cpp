/*
 * Sends log messages to one replaceable sink shared by the whole process. The level helpers end in
 * Write, which passes the message through SafeLogMessage and calls the sink under a mutex; SetSink
 * swaps the sink under the same mutex. LogCapture puts its own sink in place for its lifetime.
 */
#include "platform/io/Log.hpp"

#include "platform/io/log_text.hpp"

#include <cstdio>
#include <mutex>

namespace platform {

namespace {

void WriteToStderr(const LogEntry& entry) {
    // A string_view need not end in a terminator, so the level name is printed with an explicit
    // length.
    std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(Log::LevelName(entry.level).size()),
                 Log::LevelName(entry.level).data(), entry.message.c_str());
}

// The sink may be called from worker threads (the battle search, the ad callbacks).
std::mutex& SinkMutex() {
    // A local static is built on first use, so logging also works while other statics are still
    // being initialised.
    static std::mutex mutex;
    return mutex;
}

// Hands out a bare reference; callers hold SinkMutex while they use it.
Log::Sink& CurrentSink() {
    static Log::Sink sink = WriteToStderr;
    return sink;
}

}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::MissingAsset(std::string_view what) {
    std::string message(MissingAssetPrefix);
    message += what;
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}
void Log::Exception(const std::exception& error) {
    Write(LogLevel::Exception, error.what());
}

void Log::Write(LogLevel level, std::string_view message) {
    // The lock covers the sink call, so entries from several threads arrive one at a time. The
    // mutex is not recursive: a sink must not log or call SetSink itself.
    std::lock_guard lock(SinkMutex());
    CurrentSink()(LogEntry{level, SafeLogMessage(message)});
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = sink ? std::move(sink) : Sink(WriteToStderr);
    return previous;
}

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
    }
    return "?";
}

LogCapture::LogCapture() {
    // The sink holds `this`, so the object must stay where it is. Nested captures must end in
    // reverse order, or a sink of a dead capture is put back.
    _previous = Log::SetSink([this](const LogEntry& entry) { _entries.push_back(entry); });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(_previous));
}

// Reads the entries without the log's mutex, so other threads must have stopped logging. An empty
// text matches every entry of the level.
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const auto& entry : _entries) {
        if (entry.level == level && entry.message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& entry : _entries) {
        if (entry.message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::size_t count = 0;
    for (const auto& entry : _entries) {
        count += entry.level == level ? 1 : 0;
    }
    return count;
}

}  // namespace platform
