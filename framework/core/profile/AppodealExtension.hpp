#pragma once

#include "framework/core/profile/AppProfileExtension.hpp"

#include <string>

namespace Ostra {

// The ads plug-in's settings. Always enabled when supported. `AppKey` is a secret: the
// asset leaves it empty and the local settings file supplies it.
class AppodealExtension final : public AppProfileExtension {
public:
    void Read(const Json::JsonObject& json) override;

    std::string AppKey;
    bool HasConsent = false;
    bool EnableLocationService = false;
    // Names of ad networks to turn off.
    std::string DisableNetworks;
    bool EnableInterstitial = true;
    bool EnableInterstitialAutoCache = true;
    bool EnableRewardedVideo = true;
    bool EnableRewardedVideoAutoCache = true;
    bool EnableBanner = false;
    bool EnableBannerAutoCache = true;
    bool EnableSmartBanners = true;
    bool EnableTabletBanners = false;
    bool EnableBannerAnimation = false;
    bool EnableBannerBackground = false;
};

}  // namespace Ostra
