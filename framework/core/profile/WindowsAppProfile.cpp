/*
 * Reads the screen settings of a desktop build after the common profile fields; each absent key
 * keeps its default, so an asset without a size gives 1920 by 1080.
 */
#include "framework/core/profile/WindowsAppProfile.hpp"

#include "framework/core/profile/profile_fields.hpp"

namespace Ostra {

void WindowsAppProfile::Read(const Json::JsonObject& json) {
    AppProfile::Read(json);
    ReadField(json, "DefaultIsFullScreen", DefaultIsFullScreen);
    ReadField(json, "DefaultIsNativeResolution", DefaultIsNativeResolution);
    ReadField(json, "DefaultScreenHeight", DefaultScreenHeight);
    ReadField(json, "DefaultScreenWidth", DefaultScreenWidth);
    ReadField(json, "ForceToApplyResolution", ForceToApplyResolution);
}

}  // namespace Ostra
