#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::sdk {

// Local stand-in of the analytics SDK, carried by the scene asset "GameAnalytics". Nothing
// leaves the machine: each design event becomes one JSON line (name, value when given, UTC
// time) in "analytics.jsonl" in the data folder, so a user can read what would be sent.
// Like the real SDK it starts from its object: events sent while no such object lives are
// dropped. Main thread only.
class GameAnalyticsSdk final : public Component {
public:
    static constexpr const char* FileName = "analytics.jsonl";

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
    // The file's content: it is rewritten whole, as the file layer has no append.
    std::vector<std::uint8_t> _content;
};

}  // namespace platform::sdk
