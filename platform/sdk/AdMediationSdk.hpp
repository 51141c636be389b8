#pragma once

#include "platform/sdk/ReplyThread.hpp"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform::sdk {

// The ad-mediation SDK's reports, called on the SDK's own thread.
class IInterstitialAdListener {
public:
    virtual ~IInterstitialAdListener() = default;
    virtual void onInterstitialLoaded(bool isPrecache) = 0;
    virtual void onInterstitialFailedToLoad() = 0;
    virtual void onInterstitialShown() = 0;
    virtual void onInterstitialClicked() = 0;
    virtual void onInterstitialClosed() = 0;
    virtual void onInterstitialExpired() = 0;
};
class IRewardedVideoAdListener {
public:
    virtual ~IRewardedVideoAdListener() = default;
    virtual void onRewardedVideoLoaded(bool isPrecache) = 0;
    virtual void onRewardedVideoFailedToLoad() = 0;
    virtual void onRewardedVideoShown() = 0;
    virtual void onRewardedVideoFinished(double amount, const std::string& name) = 0;
    virtual void onRewardedVideoClosed(bool finished) = 0;
    virtual void onRewardedVideoExpired() = 0;
    virtual void onRewardedVideoClicked() = 0;
};
class IBannerAdListener {
public:
    virtual ~IBannerAdListener() = default;
    virtual void onBannerLoaded(int height, bool isPrecache) = 0;
    virtual void onBannerFailedToLoad() = 0;
    virtual void onBannerShown() = 0;
    virtual void onBannerClicked() = 0;
    virtual void onBannerExpired() = 0;
};

// Local stand-in of the ad-mediation SDK. Ads of each started type become loaded after a
// caching delay; a shown full-screen ad puts up its placeholder (AdPlaceholderView) and
// reports shown, then (after its showing time: 3 s, a rewarded video 5 s) finished and
// closed, all from the stand-in's own thread; a banner puts up its strip (AdBannerView,
// at the bottom for show type 8, the top for 16) until hidden, and reports shown. Tests script the next show's or cache's fault, the times, and a click.
// Nothing leaves the machine and no key is needed.
//
// Threads: the SDK calls come from the main thread; the reports go out from the reply
// thread to listeners kept alive by shared ownership. The loaded flags are atomic.
class AdMediationSdk {
public:
    static constexpr int Interstitial = 3;
    static constexpr int Banner = 4;
    static constexpr int RewardedVideo = 128;

    enum class Fault { None, NeverCloses, ClosedBeforeFinished, FailsToLoad, Expires };

    static AdMediationSdk& Instance();
    // Joins the thread and starts a fresh stand-in.
    static void Reset();

    // SDK operations (main thread).
    void setChildDirectedTreatment(bool value);
    void muteVideosIfCallsMuted(bool value);
    void disableNetwork(const std::string& network);
    void disableWriteExternalStoragePermissionCheck();
    void disableLocationPermissionCheck();
    void setAutoCache(int adTypes, bool autoCache);
    void setSmartBanners(bool value);
    void setBannerAnimation(bool value);
    void setBannerBackground(bool value);
    void setTabletBanners(bool value);
    void setBannerCallbacks(std::shared_ptr<IBannerAdListener> listener);
    void setInterstitialCallbacks(std::shared_ptr<IInterstitialAdListener> listener);
    void setRewardedVideoCallbacks(std::shared_ptr<IRewardedVideoAdListener> listener);
    void initialize(const std::string& appKey, int adTypes, bool hasConsent);
    bool isLoaded(int adTypes) const;
    bool canShow(int adTypes, const std::string& placement) const;
    void cache(int adTypes);
    bool show(int adTypes, const std::string& placement);
    void hide(int adTypes);
    void onResume(int bannerAnchor);
    void showTestScreen();

    // Script (main thread, before the operation it concerns).
    std::chrono::milliseconds CachingDelay{100};
    std::chrono::milliseconds InterstitialTime{3000};
    std::chrono::milliseconds RewardedVideoTime{5000};
    Fault NextFault = Fault::None;
    bool ClickNext = false;
    // Waits for the reports sent so far (tests).
    void WaitUntilIdle() { _thread.WaitUntilIdle(); }

    // Main-thread log of the calls, for tests: "disableNetwork(a)", "initialize(131,1)".
    std::vector<std::string> Calls;

private:
    void Cache(int adType, Fault fault);
    std::atomic<bool>& LoadedFlag(int adType) const;

    bool _initialized = false;
    int _autoCache = 0;
    mutable std::atomic<bool> _interstitialLoaded{false};
    mutable std::atomic<bool> _rewardedLoaded{false};
    mutable std::atomic<bool> _bannerLoaded{false};
    std::shared_ptr<IBannerAdListener> _banner;
    std::shared_ptr<IInterstitialAdListener> _interstitial;
    std::shared_ptr<IRewardedVideoAdListener> _rewarded;
    // Declared last: joined first, before the listeners it calls are released.
    ReplyThread _thread;
};

}  // namespace platform::sdk
