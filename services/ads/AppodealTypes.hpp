#pragma once

#include <string>
#include <string_view>

namespace Ostra::Ads {

// The SDK's own ad-type mask, passed to it unchanged.
enum class AppodealAdType : int { None = 0, Interstitial = 3, Banner = 4, RewardedVideo = 128 };

constexpr AppodealAdType operator|(AppodealAdType a, AppodealAdType b) {
    return static_cast<AppodealAdType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr AppodealAdType operator&(AppodealAdType a, AppodealAdType b) {
    return static_cast<AppodealAdType>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr AppodealAdType Without(AppodealAdType a, AppodealAdType b) {
    return static_cast<AppodealAdType>(static_cast<int>(a) & ~static_cast<int>(b));
}
constexpr bool Shares(AppodealAdType a, AppodealAdType b) { return (a & b) != AppodealAdType::None; }

enum class AppodealResultCodes {
    None = 0,
    Ok = 1,
    NotSupported = 2,
    NotLoaded = 3,
    Disabled = 4,
    AdTypeDisabled = 5,
    Busy = 6,
    EmptyRequest = 7,
    FailedToLoad = 8,
};

enum class AppodealBannerAnchor { Top = 16, Bottom = 8 };

enum class AdsKind { Undefined = 0, Interstitial = 1, RewardedVideo = 2, Banner = 3 };

// Combinations and unknown values are Undefined.
AdsKind GetAdsKind(AppodealAdType adType);
// The enumerator's name; a combination as the names joined by ", " (as flags print).
std::string AdTypeName(AppodealAdType adType);
const char* ResultCodeName(AppodealResultCodes code);

struct AppodealPlacement {
    static constexpr std::string_view Default = "default";
    static constexpr std::string_view StaticInterstitialOnly = "static-interstitial";
};

}  // namespace Ostra::Ads
