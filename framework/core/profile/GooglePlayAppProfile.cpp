/*
 * Builds Google Play links from the templates in the profile, with BundleId as the identifier
 * unless the caller passes another.
 */
#include "framework/core/profile/GooglePlayAppProfile.hpp"

namespace Ostra {

std::string GooglePlayAppProfile::GetApplicationPageUrl(AppUrlType urlType, const std::string& storeIdentifier) const {
    return StoreLinks.ByUrlType(urlType, StoreLinkTemplates::Choose(storeIdentifier, BundleId));
}

std::string GooglePlayAppProfile::GetApplicationReviewPageUrl(AppUrlType urlType,
                                                              const std::string& storeIdentifier) const {
    return GetApplicationPageUrl(urlType, storeIdentifier);
}

void GooglePlayAppProfile::Read(const Json::JsonObject& json) {
    AndroidAppProfile::Read(json);
    // Takes the whole profile object, since StoreLinkTemplates looks up the nested "StoreLinks"
    // object itself.
    StoreLinks.Read(json);
}

}  // namespace Ostra
