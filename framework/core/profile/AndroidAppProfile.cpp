/*
 * Reads an Android build's version code on top of the common profile fields and derives the
 * shared-files authority from the current BundleId.
 */
#include "framework/core/profile/AndroidAppProfile.hpp"

#include "framework/core/profile/profile_fields.hpp"

namespace Ostra {

std::string AndroidAppProfile::GetSharedFilesProviderAuthorities() const {
    return BundleId + ".ostra.sharedfilesprovider";
}

void AndroidAppProfile::Read(const Json::JsonObject& json) {
    AppProfile::Read(json);
    ReadField(json, "BundleVersionCode", BundleVersionCode);
}

}  // namespace Ostra
