#pragma once

#include "framework/core/profile/AppProfile.hpp"

#include <cstdint>

namespace Ostra {

// A desktop build's screen settings; no store links.
class WindowsAppProfile : public AppProfile {
public:
    void Read(const Json::JsonObject& json) override;

    bool DefaultIsFullScreen = true;
    bool DefaultIsNativeResolution = true;
    // Pixels.
    std::int32_t DefaultScreenHeight = 1080;
    std::int32_t DefaultScreenWidth = 1920;
    bool ForceToApplyResolution = false;

protected:
    WindowsAppProfile() = default;
};

}  // namespace Ostra
