/*
 * Turns ad types, result codes and whole results into text, and maps a single ad type to its
 * AdsKind.
 */
#include "services/ads/AppodealResult.hpp"

namespace Ostra::Ads {
namespace {

const char* BoolName(bool value) { return value ? "True" : "False"; }

}  // namespace

AdsKind GetAdsKind(AppodealAdType adType) {
    switch (adType) {
        case AppodealAdType::Interstitial: return AdsKind::Interstitial;
        case AppodealAdType::Banner: return AdsKind::Banner;
        case AppodealAdType::RewardedVideo: return AdsKind::RewardedVideo;
        default: return AdsKind::Undefined;
    }
}

std::string AdTypeName(AppodealAdType adType) {
    if (adType == AppodealAdType::None) {
        return "None";
    }
    std::string name;
    for (const auto& [type, text] : {std::pair{AppodealAdType::Interstitial, "Interstitial"},
                                     std::pair{AppodealAdType::Banner, "Banner"},
                                     std::pair{AppodealAdType::RewardedVideo, "RewardedVideo"}}) {
        // All the bits of a type must be present, since Interstitial has two: 131 gives
        // "Interstitial, RewardedVideo", while 1 alone does not count as Interstitial.
        if ((adType & type) == type) {
            name += (name.empty() ? "" : ", ") + std::string(text);
        }
    }
    // A value that contains no whole known type prints as its number, so 1 gives "1". Beside a
    // known type, spare bits are left out: 5 gives "Banner".
    return name.empty() ? std::to_string(static_cast<int>(adType)) : name;
}

const char* ResultCodeName(AppodealResultCodes code) {
    switch (code) {
        case AppodealResultCodes::None: return "None";
        case AppodealResultCodes::Ok: return "Ok";
        case AppodealResultCodes::NotSupported: return "NotSupported";
        case AppodealResultCodes::NotLoaded: return "NotLoaded";
        case AppodealResultCodes::Disabled: return "Disabled";
        case AppodealResultCodes::AdTypeDisabled: return "AdTypeDisabled";
        case AppodealResultCodes::Busy: return "Busy";
        case AppodealResultCodes::EmptyRequest: return "EmptyRequest";
        case AppodealResultCodes::FailedToLoad: return "FailedToLoad";
    }
    // Reached for a value outside the enumerators, such as one made by a cast.
    return "?";
}

std::string AppodealResult::ToString() const {
    // A missing placement prints the same as an empty one.
    return "AppodealResult: AdTypes = " + AdTypeName(_adTypes) + "; Placement = " + _placement.value_or("") +
           "; ResultCode = " + ResultCodeName(_resultCode) + ", Watched = " + BoolName(_watched) +
           "; Clicked = " + BoolName(_clicked);
}

}  // namespace Ostra::Ads
