#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::sdk {

// Local stand-in of the analytics SDK, carried by the scene asset "GameAnalytics". Nothing
// leaves the machine: each design event becomes one JSON line (name, value when given, UTC
// time) appended (written through at once) to "analytics.jsonl" in the data folder, so a user can read what
// would be sent. A line that would take the file past MaxFileSize first moves the file to
// "analytics.jsonl.1" (replacing an earlier one), so the two stay bounded. Like the real SDK
// it starts from its object: events sent while no such object lives are dropped. Main
// thread only.
class GameAnalyticsSdk final : public Component {
public:
    static constexpr const char* FileName = "analytics.jsonl";
    static constexpr const char* PreviousFileName = "analytics.jsonl.1";
    static constexpr std::uint64_t MaxFileSize = 1024 * 1024;

    static bool Initialized() { return static_cast<bool>(s_instance); }
    static void NewDesignEvent(std::string_view eventName);
    // The SDK takes values as single-precision numbers.
    static void NewDesignEvent(std::string_view eventName, float value);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Append(std::string_view eventName, const float* value);

    static inline WeakHandle<GameAnalyticsSdk> s_instance;
    std::string _path;
    // The file's length as far as this object knows it.
    std::uint64_t _size = 0;
};

}  // namespace platform::sdk
