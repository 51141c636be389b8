/*
 * Translates the SDK's reports into calls of Appodeal's two report methods. Code None adds a flag
 * and leaves the impression open, while Ok ends it.
 */
#include "services/ads/AppodealListener.hpp"

#include "services/ads/Appodeal.hpp"

namespace Ostra::Ads {

using Code = AppodealResultCodes;

void AppodealListener::onInterstitialClicked() {
    Appodeal::OnFullScreenReport(AppodealAdType::Interstitial, Code::None, false, true);
}

// An interstitial has no finished report, so its close also counts as watched.
void AppodealListener::onInterstitialClosed() {
    Appodeal::OnFullScreenReport(AppodealAdType::Interstitial, Code::Ok, true, false);
}

void AppodealListener::onRewardedVideoFinished(double, const std::string&) {
    Appodeal::OnFullScreenReport(AppodealAdType::RewardedVideo, Code::None, true, false);
}

void AppodealListener::onRewardedVideoClosed(bool finished) {
    // A finished video is watched even when its finished report comes after the close.
    Appodeal::OnFullScreenReport(AppodealAdType::RewardedVideo, Code::Ok, finished, false);
}

// Sent as new content each time; SetEvent adds Shown for the banner's first one.
void AppodealListener::onBannerShown() { Appodeal::OnBannerReport(Appodeal::BannerEventCode::ShownNewContent); }

void AppodealListener::onBannerClicked() { Appodeal::OnBannerReport(Appodeal::BannerEventCode::Clicked); }

}  // namespace Ostra::Ads
