#pragma once

#include "framework/core/profile/AppProfile.hpp"

#include <cstdint>
#include <string>

namespace Ostra {

// A profile for an Android build; the foundation's native start needs one.
class AndroidAppProfile : public AppProfile {
public:
    AndroidAppProfile() = default;

    // The authority of the Android shared-files provider: the bundle identifier followed by
    // ".ostra.sharedfilesprovider".
    std::string GetSharedFilesProviderAuthorities() const;

    void Read(const Json::JsonObject& json) override;

    std::int32_t BundleVersionCode = 1;
};

}  // namespace Ostra
