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
        if (files.Exists(_path)) {
            _content = files.ReadAll(_path);
        }
    } catch (const IOError& error) {
        // An unreadable earlier file is replaced; the events are the user's to read, not state.
        Log::Exception(error);
        _content.clear();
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
    _content.insert(_content.end(), line.begin(), line.end());
    try {
        FileSystem& files = Engine::Get().Files();
        files.CreateDirectory(Engine::Get().Application().PersistentDataPath());
        files.WriteAll(_path, _content);
    } catch (const IOError& error) {
        // Sending has no result the game looks at; a full disk loses the record, not the game.
        Log::Exception(error);
    }
}

}  // namespace platform::sdk
