#pragma once

#include "framework/core/profile/AppProfile.hpp"
#include "framework/core/profile/StoreLinkTemplates.hpp"

#include <cstdint>
#include <string>

namespace Ostra {

// An iOS build: store links by the Apple identifier, the web page whatever the link type.
class IosAppProfile final : public AppProfile {
public:
    std::string GetApplicationPageUrl(AppUrlType urlType, const std::string& storeIdentifier) const override;
    std::string GetApplicationReviewPageUrl(AppUrlType urlType, const std::string& storeIdentifier) const override;
    void Read(const Json::JsonObject& json) override;

    std::string ProductDisplayName;
    std::string ProductAppleId;
    std::int32_t BuildNumber = 0;
    bool ReceiveMemoryWarnings = true;
    StoreLinkTemplates StoreLinks;
};

}  // namespace Ostra
