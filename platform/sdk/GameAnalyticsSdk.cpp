#include "platform/sdk/GameAnalyticsSdk.hpp"

#include "platform/engine/Application.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/io/DateTime.hpp"
#include "platform/io/FileSystem.hpp"
#include "platform/io/InvariantNumber.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "platform/io/paths.hpp"
#include "platform/sdk/json_text.hpp"

#include <cmath>
#include <cstdio>
#include <exception>

namespace platform::sdk {
namespace {

// ISO 8601 in UTC with milliseconds, "2026-12-18T18:26:17.042Z".
std::string UtcTimeText(const Clock& clock) {
    const auto fields = DateTime::UtcNow(clock).Fields();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", fields.year, fields.month, fields.day,
                  fields.hour, fields.minute, fields.second, fields.millisecond);
    return text;
}

}  // namespace

void GameAnalyticsSdk::NewDesignEvent(std::string_view eventName) {
    if (s_instance) {
        s_instance->Append(eventName, nullptr);
    }
}

void GameAnalyticsSdk::NewDesignEvent(std::string_view eventName, float value) {
    if (s_instance) {
        s_instance->Append(eventName, &value);
    }
}

void GameAnalyticsSdk::Awake() {
    if (s_instance) {
        Log::Warning("GameAnalytics: a second SDK object is ignored");
        return;
    }
    s_instance = this;
    Engine& engine = Engine::Get();
    _path = JoinPath(engine.Application().PersistentDataPath(), FileName);
    try {
        FileSystem& files = engine.Files();
        _size = files.Exists(_path) ? files.Size(_path) : 0;
    } catch (const IOError& error) {
        // The events are the user's to read, not state: new ones are appended all the same.
        Log::Exception(error);
        _size = 0;
    }
}

void GameAnalyticsSdk::OnDestroy() {
    if (s_instance.Get() == this) {
        s_instance = nullptr;
    }
}

void GameAnalyticsSdk::Append(std::string_view eventName, const float* value) {
    std::string line = "{\"name\":" + JsonQuoted(eventName);
    if (value != nullptr) {
        // JSON has no spelling for NaN or the infinities.
        line += ",\"value\":" + (std::isfinite(*value) ? InvariantNumber::FormatSingle(*value) : std::string("null"));
    }
    line += ",\"time\":\"" + UtcTimeText(Engine::Get().Time().UtcClock()) + "\"}\n";
    try {
        FileSystem& files = Engine::Get().Files();
        files.CreateDirectory(Engine::Get().Application().PersistentDataPath());
        if (_size > 0 && _size + line.size() > MaxFileSize) {
            files.Replace(_path, JoinPath(Engine::Get().Application().PersistentDataPath(), PreviousFileName));
            _size = 0;
        }
        // Written through at once, so a killed process loses no line; no sync to the disk,
        // which would stall the frame for a record the game never reads back.
        files.Append(_path, std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()));
        _size += line.size();
    } catch (const IOError& error) {
        // Sending has no result the game looks at; a full disk loses the record, not the game.
        Log::Exception(error);
    }
}

}  // namespace platform::sdk
