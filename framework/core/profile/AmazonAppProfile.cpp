/*
 * Android profile with an Amazon identification number and store links, which together give the
 * page addresses.
 */
#include "framework/core/profile/AmazonAppProfile.hpp"

#include "framework/core/profile/profile_fields.hpp"

namespace Ostra {

std::string AmazonAppProfile::GetApplicationPageUrl(AppUrlType urlType, const std::string& storeIdentifier) const {
    return StoreLinks.ByUrlType(urlType, StoreLinkTemplates::Choose(storeIdentifier, AmazonStandardIdentificationNumber));
}

std::string AmazonAppProfile::GetApplicationReviewPageUrl(AppUrlType urlType, const std::string& storeIdentifier) const {
    // The review address is the application page itself.
    return GetApplicationPageUrl(urlType, storeIdentifier);
}

void AmazonAppProfile::Read(const Json::JsonObject& json) {
    // The base fields are read first; the store links then read from the same object, not a nested
    // one.
    AndroidAppProfile::Read(json);
    ReadField(json, "AmazonStandardIdentificationNumber", AmazonStandardIdentificationNumber);
    StoreLinks.Read(json);
}

}  // namespace Ostra
