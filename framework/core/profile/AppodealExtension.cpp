/*
 * Reads the ads settings from the record's own JSON object, after the fields of the base record.
 */
#include "framework/core/profile/AppodealExtension.hpp"

#include "framework/core/profile/profile_fields.hpp"

namespace Ostra {

void AppodealExtension::Read(const Json::JsonObject& json) {
    AppProfileExtension::Read(json);
    // The key arrives like any other member, because the local settings are merged into the JSON
    // before any Read runs.
    ReadField(json, "AppKey", AppKey);
    ReadField(json, "HasConsent", HasConsent);
    ReadField(json, "EnableLocationService", EnableLocationService);
    ReadField(json, "DisableNetworks", DisableNetworks);
    // The defaults differ from flag to flag, so an absent key does not mean false: without these
    // keys interstitials and rewarded video stay on, while banners stay off.
    ReadField(json, "EnableInterstitial", EnableInterstitial);
    ReadField(json, "EnableInterstitialAutoCache", EnableInterstitialAutoCache);
    ReadField(json, "EnableRewardedVideo", EnableRewardedVideo);
    ReadField(json, "EnableRewardedVideoAutoCache", EnableRewardedVideoAutoCache);
    ReadField(json, "EnableBanner", EnableBanner);
    ReadField(json, "EnableBannerAutoCache", EnableBannerAutoCache);
    ReadField(json, "EnableSmartBanners", EnableSmartBanners);
    ReadField(json, "EnableTabletBanners", EnableTabletBanners);
    ReadField(json, "EnableBannerAnimation", EnableBannerAnimation);
    ReadField(json, "EnableBannerBackground", EnableBannerBackground);
}

}  // namespace Ostra
