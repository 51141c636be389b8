#pragma once

#include <optional>
#include <string>

namespace Ostra::Helpers {

struct DeviceHelper {
    // The device's identifier; this platform has none to give.
    static std::optional<std::string> GetDeviceID() { return std::nullopt; }
};

}  // namespace Ostra::Helpers
