/*
 * Declares the object that Appodeal::Run registers for interstitial, rewarded video and banner
 * callbacks; reports with an empty body here leave the module's state as it is.
 */
#pragma once

#include "platform/sdk/AdMediationSdk.hpp"

namespace Ostra::Ads {

// The SDK's listener for the three ad kinds: turns each report, on the SDK's thread, into
// the module's record of it.
class AppodealListener final : public platform::sdk::IInterstitialAdListener,
                               public platform::sdk::IRewardedVideoAdListener,
                               public platform::sdk::IBannerAdListener {
public:
    // Loads are not tracked: ShowAd and CanShow ask the SDK at the moment of the call whether an
    // ad can be shown.
    void onInterstitialLoaded(bool) override {}
    void onInterstitialFailedToLoad() override {}
    // Nothing to record: ShowAd has stored the context and its start time before the SDK shows the
    // ad.
    void onInterstitialShown() override {}
    void onInterstitialClicked() override;
    void onInterstitialClosed() override;
    void onInterstitialExpired() override {}

    void onRewardedVideoLoaded(bool) override {}
    void onRewardedVideoFailedToLoad() override {}
    void onRewardedVideoShown() override {}
    void onRewardedVideoFinished(double amount, const std::string& name) override;
    void onRewardedVideoClosed(bool finished) override;
    void onRewardedVideoExpired() override {}
    void onRewardedVideoClicked() override {}

    void onBannerLoaded(int, bool) override {}
    void onBannerFailedToLoad() override {}
    void onBannerShown() override;
    void onBannerClicked() override;
    void onBannerExpired() override {}
};

}  // namespace Ostra::Ads
