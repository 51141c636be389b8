#pragma once

#include "framework/core/profile/WindowsAppProfile.hpp"

#include <cstdint>

namespace Ostra {

// A desktop build sold on Steam.
class WindowsSteamAppProfile final : public WindowsAppProfile {
public:
    void Read(const Json::JsonObject& json) override;

    std::uint32_t AppId = 0;
};

}  // namespace Ostra
