#pragma once

#include "framework/core/profile/AndroidAppProfile.hpp"
#include "framework/core/profile/StoreLinkTemplates.hpp"

#include <string>

namespace Ostra {

// An Amazon Appstore build: store links by the Amazon Standard Identification Number; the
// page and the review link are the same.
class AmazonAppProfile final : public AndroidAppProfile {
public:
    std::string GetApplicationPageUrl(AppUrlType urlType, const std::string& storeIdentifier) const override;
    std::string GetApplicationReviewPageUrl(AppUrlType urlType, const std::string& storeIdentifier) const override;
    void Read(const Json::JsonObject& json) override;

    std::string AmazonStandardIdentificationNumber;
    StoreLinkTemplates StoreLinks;
};

}  // namespace Ostra
