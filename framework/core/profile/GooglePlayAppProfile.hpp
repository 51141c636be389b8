#pragma once

#include "framework/core/profile/AndroidAppProfile.hpp"
#include "framework/core/profile/StoreLinkTemplates.hpp"

namespace Ostra {

// A Google Play build: store links by the bundle identifier; the page and the review link
// are the same.
class GooglePlayAppProfile final : public AndroidAppProfile {
public:
    std::string GetApplicationPageUrl(AppUrlType urlType, const std::string& storeIdentifier) const override;
    std::string GetApplicationReviewPageUrl(AppUrlType urlType, const std::string& storeIdentifier) const override;
    void Read(const Json::JsonObject& json) override;

    StoreLinkTemplates StoreLinks;
};

}  // namespace Ostra
