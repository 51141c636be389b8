/*
 * Plays out ad loading and showing locally. A load is a delayed job on the reply thread that sets
 * the type's atomic loaded flag and then tells its listener. A show checks that flag, puts up a
 * view when an engine is running and queues the shown, finished and closed reports. Each job keeps
 * the listener that was set when it was queued, so callbacks must be set before the load or show
 * they are to hear about. Auto-caching likewise has to be switched on before initialize for that
 * call to begin loads.
 */
#include "platform/sdk/AdMediationSdk.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/sdk/AdBannerView.hpp"
#include "platform/sdk/AdPlaceholderView.hpp"

#include <string>
#include <utility>

namespace platform::sdk {
namespace {

// A function-local static, made on first use. It is empty until Instance fills it, and again after
// Reset.
std::unique_ptr<AdMediationSdk>& Slot() {
    static std::unique_ptr<AdMediationSdk> instance;
    return instance;
}

std::string Flag(bool value) { return value ? "1" : "0"; }

}  // namespace

// Makes a new object on the first call and on the first one after a Reset. A reference kept across
// a Reset dangles, and callbacks, script and log have to be set up again.
AdMediationSdk& AdMediationSdk::Instance() {
    if (!Slot()) {
        Slot() = std::make_unique<AdMediationSdk>();
    }
    return *Slot();
}

void AdMediationSdk::Reset() { Slot().reset(); }

void AdMediationSdk::setChildDirectedTreatment(bool value) { Calls.push_back("setChildDirectedTreatment(" + Flag(value) + ")"); }
void AdMediationSdk::muteVideosIfCallsMuted(bool value) { Calls.push_back("muteVideosIfCallsMuted(" + Flag(value) + ")"); }
void AdMediationSdk::disableNetwork(const std::string& network) { Calls.push_back("disableNetwork(" + network + ")"); }
void AdMediationSdk::disableWriteExternalStoragePermissionCheck() { Calls.push_back("disableWriteExternalStoragePermissionCheck()"); }
void AdMediationSdk::disableLocationPermissionCheck() { Calls.push_back("disableLocationPermissionCheck()"); }
void AdMediationSdk::setSmartBanners(bool value) { Calls.push_back("setSmartBanners(" + Flag(value) + ")"); }
void AdMediationSdk::setBannerAnimation(bool value) { Calls.push_back("setBannerAnimation(" + Flag(value) + ")"); }
void AdMediationSdk::setBannerBackground(bool value) { Calls.push_back("setBannerBackground(" + Flag(value) + ")"); }
void AdMediationSdk::setTabletBanners(bool value) { Calls.push_back("setTabletBanners(" + Flag(value) + ")"); }
void AdMediationSdk::showTestScreen() { Calls.push_back("showTestScreen()"); }
void AdMediationSdk::onResume(int bannerAnchor) { Calls.push_back("onResume(" + std::to_string(bannerAnchor) + ")"); }

// Adds the types to the mask or clears them from it: from 0, switching on 131 gives 131, and
// switching off 128 then leaves 3. No load begins here; initialize and show read the mask.
void AdMediationSdk::setAutoCache(int adTypes, bool autoCache) {
    Calls.push_back("setAutoCache(" + std::to_string(adTypes) + "," + Flag(autoCache) + ")");
    _autoCache = autoCache ? (_autoCache | adTypes) : (_autoCache & ~adTypes);
}

void AdMediationSdk::setBannerCallbacks(std::shared_ptr<IBannerAdListener> listener) {
    Calls.push_back("setBannerCallbacks");
    _banner = std::move(listener);
}
void AdMediationSdk::setInterstitialCallbacks(std::shared_ptr<IInterstitialAdListener> listener) {
    Calls.push_back("setInterstitialCallbacks");
    _interstitial = std::move(listener);
}
void AdMediationSdk::setRewardedVideoCallbacks(std::shared_ptr<IRewardedVideoAdListener> listener) {
    Calls.push_back("setRewardedVideoCallbacks");
    _rewarded = std::move(listener);
}

// Loads at once only the types that are in both adTypes and the auto-cache mask. With adTypes 135
// and a mask of 131, the interstitial and the rewarded video load, while the banner waits for a
// call to cache.
void AdMediationSdk::initialize(const std::string& appKey, int adTypes, bool hasConsent) {
    (void)appKey;  // never logged: it is a secret of the real SDK
    Calls.push_back("initialize(" + std::to_string(adTypes) + "," + Flag(hasConsent) + ")");
    // Must come before the loop, as Cache does nothing while this is false.
    _initialized = true;
    for (const int type : {Interstitial, RewardedVideo, Banner}) {
        if ((adTypes & type) == type && (_autoCache & type) == type) {
            // Passes no fault, so a scripted NextFault stays for the next cache or show.
            Cache(type, Fault::None);
        }
    }
}

// Expects one single type, not a mask: whatever is neither RewardedVideo nor Banner gets the
// interstitial's flag. The flags are mutable so that the const isLoaded can share this lookup.
std::atomic<bool>& AdMediationSdk::LoadedFlag(int adType) const {
    if (adType == RewardedVideo) {
        return _rewardedLoaded;
    }
    return adType == Banner ? _bannerLoaded : _interstitialLoaded;
}

// True when at least one of the asked types is loaded, so 131 passes with just an interstitial
// ready.
bool AdMediationSdk::isLoaded(int adTypes) const {
    for (const int type : {Interstitial, RewardedVideo, Banner}) {
        // Compares with the whole type because Interstitial is 3, two bits: a mask of 1 does not
        // ask for an interstitial.
        if ((adTypes & type) == type && LoadedFlag(type).load()) {
            return true;
        }
    }
    return false;
}

bool AdMediationSdk::canShow(int adTypes, const std::string& placement) const {
    (void)placement;
    return isLoaded(adTypes);
}

void AdMediationSdk::cache(int adTypes) {
    for (const int type : {Interstitial, RewardedVideo, Banner}) {
        if ((adTypes & type) == type) {
            // The exchange gives the fault to the first type of the mask alone. With 131 and
            // FailsToLoad, the interstitial fails and the rewarded video loads normally.
            Cache(type, std::exchange(NextFault, Fault::None));
        }
    }
}

// Queues the outcome of one type's load and returns at once. Before initialize it drops the
// request without a report.
void AdMediationSdk::Cache(int adType, Fault fault) {
    if (!_initialized) {
        return;
    }
    // The job writes through this pointer into the instance, which is sound because the reply
    // thread is joined before the flags are destroyed.
    std::atomic<bool>* loaded = &LoadedFlag(adType);
    // Copies of the shared pointers keep the listeners alive until the job has run, and spare the
    // reply thread from reading members that the main thread may replace.
    auto interstitial = _interstitial;
    auto rewarded = _rewarded;
    auto banner = _banner;
    const bool fails = fault == Fault::FailsToLoad;
    _thread.Send(
        [=] {
            // Stored before the listener is called, so a listener that asks isLoaded in its
            // callback sees the new state. A failed load also clears the flag.
            loaded->store(!fails);
            if (adType == Interstitial && interstitial) {
                fails ? interstitial->onInterstitialFailedToLoad() : interstitial->onInterstitialLoaded(false);
            } else if (adType == RewardedVideo && rewarded) {
                fails ? rewarded->onRewardedVideoFailedToLoad() : rewarded->onRewardedVideoLoaded(false);
            } else if (adType == Banner && banner) {
                fails ? banner->onBannerFailedToLoad() : banner->onBannerLoaded(50, false);
            }
        },
        CachingDelay);
    // The load itself succeeds first; a second job takes it back after twice the delay, with the
    // default at 200 ms against 100.
    if (fault == Fault::Expires) {
        _thread.Send(
            [=] {
                loaded->store(false);
                if (adType == Interstitial && interstitial) {
                    interstitial->onInterstitialExpired();
                } else if (adType == RewardedVideo && rewarded) {
                    rewarded->onRewardedVideoExpired();
                } else if (adType == Banner && banner) {
                    banner->onBannerExpired();
                }
            },
            CachingDelay * 2);
    }
}

// Returns whether an ad was ready, without waiting for its reports. A banner anchor is tried
// first, then a rewarded video, then an interstitial.
bool AdMediationSdk::show(int adTypes, const std::string& placement) {
    Calls.push_back("show(" + std::to_string(adTypes) + (placement.empty() ? "" : "," + placement) + ")");
    // Both script values are used up here even when nothing is ready, so they cannot leak into a
    // later show.
    const Fault fault = std::exchange(NextFault, Fault::None);
    const bool click = std::exchange(ClickNext, false);
    // A banner is shown by its anchor, the SDK's show type: 8 bottom, 16 top.
    if ((adTypes == 8 || adTypes == 16) && _bannerLoaded.load()) {
        // Without an engine there is no view to put up, but the reports still go out.
        if (Engine::Current() != nullptr) {
            AdBannerView::Show(adTypes == 16);
        }
        if (auto banner = _banner) {
            _thread.Send([banner, click] {
                banner->onBannerShown();
                if (click) {
                    banner->onBannerClicked();
                }
            }, std::chrono::milliseconds(0));
        }
        return true;
    }
    // When the mask asks for both, the video wins if it is loaded; otherwise 131 falls back to a
    // loaded interstitial.
    const bool rewardedFirst = (adTypes & RewardedVideo) == RewardedVideo && _rewardedLoaded.load();
    if (rewardedFirst) {
        // A load serves one full-screen show, so a second show fails until another load is done.
        // The banner's flag stays set, and it can be shown repeatedly.
        _rewardedLoaded.store(false);
        auto rewarded = _rewarded;
        if (rewarded) {
            _thread.Send([rewarded] { rewarded->onRewardedVideoShown(); }, std::chrono::milliseconds(0));
            // Closes as unfinished after one showing time and sends the finished report after two,
            // by default at 5 s and 10 s, so a listener meets the two in reverse order.
            if (fault == Fault::ClosedBeforeFinished) {
                _thread.Send([rewarded] { rewarded->onRewardedVideoClosed(false); }, RewardedVideoTime);
                _thread.Send([rewarded] { rewarded->onRewardedVideoFinished(10.0, "coins"); }, RewardedVideoTime * 2);
            } else if (fault != Fault::NeverCloses) {
                // One job makes both calls, which keeps finished ahead of closed.
                _thread.Send([rewarded] {
                    rewarded->onRewardedVideoFinished(10.0, "coins");
                    rewarded->onRewardedVideoClosed(true);
                }, RewardedVideoTime);
            }
        }
    } else if ((adTypes & Interstitial) == Interstitial && _interstitialLoaded.load()) {
        _interstitialLoaded.store(false);
        auto interstitial = _interstitial;
        if (interstitial) {
            _thread.Send([interstitial, click] {
                interstitial->onInterstitialShown();
                if (click) {
                    interstitial->onInterstitialClicked();
                }
            }, std::chrono::milliseconds(0));
            if (fault != Fault::NeverCloses) {
                _thread.Send([interstitial] { interstitial->onInterstitialClosed(); }, InterstitialTime);
            }
        }
    } else {
        return false;
    }
    // Converts milliseconds to the fractional seconds that Open takes: 5000 ms becomes 5.0.
    const std::chrono::duration<double> showing = rewardedFirst ? RewardedVideoTime : InterstitialTime;
    if (Engine::Current() != nullptr) {
        AdPlaceholderView::Open(rewardedFirst ? "Rewarded video" : "Interstitial", showing.count(),
                                fault != Fault::NeverCloses);
    }
    // Automatic caching brings the next ad once this one is closed.
    const int shownType = rewardedFirst ? RewardedVideo : Interstitial;
    if ((_autoCache & shownType) == shownType) {
        const auto saved = CachingDelay;
        // Cache reads CachingDelay while it queues the job, so the raised value is needed for that
        // call alone: 100 + 5000 = 5100 ms after a rewarded video, 100 + 3000 = 3100 ms after an
        // interstitial. Without the restore the delays would add up from show to show.
        CachingDelay += rewardedFirst ? RewardedVideoTime : InterstitialTime;
        Cache(shownType, Fault::None);
        CachingDelay = saved;
    }
    return true;
}

// Acts on the Banner bit only; full-screen ads close by their own time or a tap.
void AdMediationSdk::hide(int adTypes) {
    Calls.push_back("hide(" + std::to_string(adTypes) + ")");
    if ((adTypes & Banner) == Banner && Engine::Current() != nullptr) {
        AdBannerView::Hide();
    }
}

}  // namespace platform::sdk
