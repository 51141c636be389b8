/*
 * Builds iOS store links from the web and review templates and reads the iOS fields after the
 * common ones. The link type is ignored, so the AppLink template has no effect here.
 */
#include "framework/core/profile/IosAppProfile.hpp"

#include "framework/core/profile/profile_fields.hpp"

namespace Ostra {

std::string IosAppProfile::GetApplicationPageUrl(AppUrlType, const std::string& storeIdentifier) const {
    // With both storeIdentifier and ProductAppleId empty, the link is still built, with nothing in
    // place of the placeholder.
    return StoreLinkTemplates::Fill(StoreLinks.WebPage, StoreLinkTemplates::Choose(storeIdentifier, ProductAppleId));
}

std::string IosAppProfile::GetApplicationReviewPageUrl(AppUrlType, const std::string& storeIdentifier) const {
    return StoreLinkTemplates::Fill(StoreLinks.ReviewPage, StoreLinkTemplates::Choose(storeIdentifier, ProductAppleId));
}

void IosAppProfile::Read(const Json::JsonObject& json) {
    AppProfile::Read(json);
    ReadField(json, "ProductDisplayName", ProductDisplayName);
    ReadField(json, "ProductAppleId", ProductAppleId);
    ReadField(json, "BuildNumber", BuildNumber);
    ReadField(json, "ReceiveMemoryWarnings", ReceiveMemoryWarnings);
    StoreLinks.Read(json);
}

}  // namespace Ostra
