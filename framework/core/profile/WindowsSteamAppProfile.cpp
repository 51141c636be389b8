/*
 * Reads the Steam AppId after the desktop fields; it stays 0 when absent.
 */
#include "framework/core/profile/WindowsSteamAppProfile.hpp"

#include "framework/core/profile/profile_fields.hpp"

namespace Ostra {

void WindowsSteamAppProfile::Read(const Json::JsonObject& json) {
    WindowsAppProfile::Read(json);
    ReadField(json, "AppId", AppId);
}

}  // namespace Ostra
