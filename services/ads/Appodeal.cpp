/*
 * Starts the ad SDK and carries each ad from request to outcome. ShowAd and ShowBanner put a
 * context in a shared slot before asking the SDK to show; the SDK's reports are recorded in that
 * context under its lock; Update then copies out what was recorded and runs callbacks and events
 * with the lock released. An empty slot means that nothing is in progress, and reports that find
 * it empty are dropped. Run comes first, since it sets the started flag and the enabled types that
 * the show methods check.
 */
#include "services/ads/Appodeal.hpp"

#include "framework/core/OstraFoundation.hpp"
#include "framework/core/profile/AppProfile.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "platform/sdk/AdMediationSdk.hpp"
#include "services/ads/AppodealListener.hpp"

#include <exception>
#include <string>
#include <vector>

namespace Ostra::Ads {
namespace {

using platform::sdk::AdMediationSdk;

AdMediationSdk& Sdk() { return AdMediationSdk::Instance(); }

int Mask(AppodealAdType types) { return static_cast<int>(types); }

double RealNow() { return platform::Engine::Get().Time().RealtimeSinceStartup(); }

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// An empty callback is skipped. A std::exception from the callback is logged here, so the caller
// goes on: HandOverImpression still raises AdClosed and frees the slot.
void Deliver(const AppodealDelegate& callback, const AppodealResult& result) {
    if (!callback) {
        return;
    }
    try {
        callback(result.AdTypes(), result);
    } catch (const std::exception& error) {
        platform::Log::Exception(error);
    }
}

}  // namespace

// Ok ends the impression at once; a failure ends it only when no other type is pending. With
// Interstitial and RewardedVideo asked for, the set is 3 | 128 = 131: a failed Interstitial leaves
// 128 and the impression goes on, then a failed RewardedVideo leaves 0 and its code becomes the
// result.
void Appodeal::AdImpressionContext::SetResult(AppodealAdType adType, AppodealResultCodes resultCode) {
    if (Result.ResultCode() != AppodealResultCodes::None) {
        return;
    }
    if (resultCode == AppodealResultCodes::Ok) {
        _pendingAdTypes = AppodealAdType::None;
    } else {
        _pendingAdTypes = Without(_pendingAdTypes, adType);
        if (_pendingAdTypes != AppodealAdType::None) {
            return;
        }
    }
    Result.SetAdTypes(adType);
    // The completion mark, written last.
    Result.SetResultCode(resultCode);
}

// The first ShownNewContent (2) gives events 2 | 1 = 3 and sets Shown; a later one adds just 2.
// Shown survives Reset, so new content is not taken for a first show again.
void Appodeal::BannerImpressionContext::SetEvent(BannerEventCode codes) {
    _events |= static_cast<int>(codes);
    if ((static_cast<int>(codes) & static_cast<int>(BannerEventCode::ShownNewContent)) != 0 && !Shown) {
        _events |= static_cast<int>(BannerEventCode::Shown);
        Shown = true;
    }
}

Appodeal& Appodeal::Instance() {
    OstraFoundation::AssertStarted();
    return OstraFoundation::Instance().GetExtensionComponentInstance<Appodeal>(UNIQUE_NAME);
}

void Appodeal::ResetForTests() {
    _enabledAdTypes = AppodealAdType::None;
    _adImpressionContext.store(nullptr);
    _bannerImpressionContext.store(nullptr);
    _started = false;
    _lastBannerAnchor = AppodealBannerAnchor::Bottom;
    _listener.reset();
}

bool Appodeal::AssertStarted(bool value, bool throwError) {
    if (_started == value) {
        return true;
    }
    if (throwError) {
        throw platform::InvalidOperationError(_started ? "It's not permitted to call this method after SDK has been started"
                                                       : "It's not permitted to call this method before SDK has been started");
    }
    return false;
}

void Appodeal::StartFromProfile() { Run(AppProfile::Appodeal()); }

void Appodeal::Run(const AppodealExtension& settings) {
    if (_started) {
        return;
    }
    try {
        AdMediationSdk& sdk = Sdk();
        sdk.setChildDirectedTreatment(false);
        sdk.muteVideosIfCallsMuted(true);
        if (!Trim(settings.DisableNetworks).empty()) {
            std::size_t start = 0;
            // For "a, b,,c" the entries are "a", "b", an empty one that is skipped, and "c". After
            // a trailing comma start equals the size, which substr still accepts, giving an empty
            // last entry. With no comma left, the oversized length is cut at the end of the
            // string.
            while (start <= settings.DisableNetworks.size()) {
                const std::size_t comma = settings.DisableNetworks.find(',', start);
                const std::string entry = Trim(settings.DisableNetworks.substr(start, comma - start));
                if (!entry.empty()) {
                    sdk.disableNetwork(entry);
                }
                if (comma == std::string::npos) {
                    break;
                }
                start = comma + 1;
            }
        }
        sdk.disableWriteExternalStoragePermissionCheck();
        if (!settings.EnableLocationService) {
            sdk.disableLocationPermissionCheck();
        }
        AppodealAdType mask = AppodealAdType::None;
        // Adds the type to mask, for initialize, and to _enabledAdTypes, which IsAdTypeEnabled
        // reads. The flag is returned so that the banner settings are made just for an enabled
        // banner.
        const auto enable = [&](bool on, AppodealAdType type, bool autoCache) {
            if (on) {
                _enabledAdTypes = _enabledAdTypes | type;
                mask = mask | type;
                sdk.setAutoCache(Mask(type), autoCache);
            }
            return on;
        };
        enable(settings.EnableInterstitial, AppodealAdType::Interstitial, settings.EnableInterstitialAutoCache);
        enable(settings.EnableRewardedVideo, AppodealAdType::RewardedVideo, settings.EnableRewardedVideoAutoCache);
        if (enable(settings.EnableBanner, AppodealAdType::Banner, settings.EnableBannerAutoCache)) {
            sdk.setSmartBanners(settings.EnableSmartBanners);
            sdk.setBannerAnimation(settings.EnableBannerAnimation);
            sdk.setBannerBackground(settings.EnableBannerBackground);
            sdk.setTabletBanners(settings.EnableTabletBanners);
        }
        // Called for its effect: the component must exist for Update to hand outcomes to the game.
        Instance();
        _listener = std::make_shared<AppodealListener>();
        // The callbacks are set before initialize, so that a report made during start-up already
        // has its listener.
        sdk.setBannerCallbacks(_listener);
        sdk.setInterstitialCallbacks(_listener);
        sdk.setRewardedVideoCallbacks(_listener);
        sdk.initialize(settings.AppKey, Mask(mask), settings.HasConsent);
        // Set last: a start that throws leaves it false, and a later Run tries again.
        _started = true;
    } catch (const std::exception& error) {
        platform::Log::Exception(error);
    }
}

bool Appodeal::IsLoaded(AppodealAdType adType) { return _started && Sdk().isLoaded(Mask(adType)); }

bool Appodeal::CanShow(AppodealAdType adType, const std::string& placement) {
    return _started && Sdk().canShow(Mask(adType), placement);
}

void Appodeal::Load(AppodealAdType adType) {
    if (_started) {
        Sdk().cache(Mask(adType));
    }
}

void Appodeal::ShowAd(AppodealAdType adTypes, const std::optional<std::string>& placement, AppodealDelegate callback) {
    const auto early = [&](AppodealAdType types, AppodealResultCodes code) {
        Deliver(callback, AppodealResult(types, placement, code));
    };
    if (!_started) {
        early(adTypes, AppodealResultCodes::Disabled);
        return;
    }
    // One shared bit is enough: with just Interstitial enabled, a request for 131 goes on (131 & 3
    // = 3). None shares no bit and is answered AdTypeDisabled.
    if (!IsAdTypeEnabled(adTypes)) {
        early(adTypes, AppodealResultCodes::AdTypeDisabled);
        return;
    }
    if (Shares(adTypes, AppodealAdType::Banner)) {
        platform::Log::Warning("DO NOT use ShowAd() method to show banner. Call ShowBanner instead");
        adTypes = Without(adTypes, AppodealAdType::Banner);
    }
    // Reached when Banner was the one type asked for: 4 & ~4 = 0.
    if (adTypes == AppodealAdType::None) {
        platform::Log::Warning("Failed to perform ShowAd() method. The value of adTypes argument should not be empty");
        early(AppodealAdType::None, AppodealResultCodes::EmptyRequest);
        return;
    }
    if (_adImpressionContext.load()) {
        platform::Log::Error("Failed to perform ShowAd() method. Previous operation has not been finished yet.");
        early(adTypes, AppodealResultCodes::Busy);
        return;
    }
    const std::string place = placement.value_or("");
    if (Sdk().canShow(Mask(adTypes), place)) {
        // Stored before show, because the SDK may report from its own thread before show returns.
        _adImpressionContext.store(std::make_shared<AdImpressionContext>(adTypes, placement, callback, RealNow()));
        Sdk().show(Mask(adTypes), place);
        return;
    }
    if (!callback) {
        return;
    }
    const AppodealResult result(adTypes, placement, AppodealResultCodes::NotLoaded);
    Deliver(callback, result);
    AdClosed.Raise(result.AdTypes(), result);
}

void Appodeal::OnFullScreenReport(AppodealAdType adType, AppodealResultCodes code, bool watched, bool clicked) {
    // The shared pointer keeps the context alive for this report even if the main thread empties
    // the slot meanwhile.
    const std::shared_ptr<AdImpressionContext> context = _adImpressionContext.load();
    if (!context) {
        return;
    }
    std::lock_guard lock(context->Lock);
    if (context->Completed()) {
        return;
    }
    // The flags are only raised here, so a finished report followed by a close with finished false
    // still leaves Watched true.
    if (watched) {
        context->Result.SetWatched(true);
    }
    if (clicked) {
        context->Result.SetClicked(true);
    }
    if (code != AppodealResultCodes::None) {
        context->SetResult(adType, code);
    }
}

void Appodeal::OnBannerReport(BannerEventCode codes) {
    const std::shared_ptr<BannerImpressionContext> context = _bannerImpressionContext.load();
    if (!context) {
        return;
    }
    std::lock_guard lock(context->Lock);
    context->SetEvent(codes);
}

void Appodeal::Update() {
    HandOverImpression();
    HandOverBannerEvents();
}

void Appodeal::HandOverImpression() {
    const std::shared_ptr<AdImpressionContext> context = _adImpressionContext.load();
    if (!context) {
        return;
    }
    std::optional<AppodealResult> result;
    {
        std::lock_guard lock(context->Lock);
        // With ShownAt = 12.0, the first update at 102.0 or later ends the impression. The whole
        // requested set is passed to SetResult, so nothing stays pending and the result completes
        // at once.
        if (!context->Completed() && RealNow() - context->ShownAt >= ImpressionTimeoutSeconds) {
            platform::Log::Warning("Appodeal: the ad was never reported closed; the impression ends as failed");
            context->SetResult(context->Result.AdTypes(), AppodealResultCodes::FailedToLoad);
            // A video reported finished but not closed has already set Watched, which must not
            // stand beside a failure code.
            context->Result.SetWatched(false);
        }
        if (context->Completed()) {
            result = context->Result;
        }
    }
    if (!result) {
        return;
    }
    Deliver(context->Callback, *result);
    AdClosed.Raise(result->AdTypes(), *result);
    // Freed last: until here ShowAd is answered Busy, also when called from the callback or an
    // AdClosed handler.
    _adImpressionContext.store(nullptr);
}

void Appodeal::HandOverBannerEvents() {
    const std::shared_ptr<BannerImpressionContext> context = _bannerImpressionContext.load();
    if (!context) {
        return;
    }
    // Copied into locals because the events are raised without the lock: a handler may call
    // HideBanner, which takes the same non-recursive mutex.
    bool clicked = false;
    bool shown = false;
    bool changed = false;
    {
        // Cleared before they are raised: a failing handler never raises them again.
        std::lock_guard lock(context->Lock);
        if (!context->HasEvents()) {
            return;
        }
        clicked = context->HasEvent(BannerEventCode::Clicked);
        shown = context->HasEvent(BannerEventCode::Shown);
        changed = context->HasEvent(BannerEventCode::ShownNewContent);
        context->Reset();
    }
    // Each handler's failure is caught and logged by the event; the others still run.
    if (clicked) {
        BannerClicked.Raise();
    }
    if (shown) {
        BannerShown.Raise();
    }
    if (changed) {
        BannerContentChanged.Raise();
    }
}

void Appodeal::ShowBanner(AppodealBannerAnchor anchor) {
    const bool enabled = IsAdTypeEnabled(AppodealAdType::Banner);
    platform::Log::Info(std::string("IsAdTypeEnabled(AppodealAdType.Banner) = ") + (enabled ? "True" : "False"));
    // A banner already requested stays as it is, even for another anchor; HideBanner has to come
    // first.
    if (!enabled || _bannerImpressionContext.load()) {
        return;
    }
    _bannerImpressionContext.store(std::make_shared<BannerImpressionContext>());
    platform::Log::Info("Appodeal: showing the banner");
    // The SDK gets the anchor's own value here, 16 for Top or 8 for Bottom, not the Banner type's
    // 4.
    Sdk().show(static_cast<int>(anchor), "");
    _lastBannerAnchor = anchor;
}

void Appodeal::HideBanner() {
    const std::shared_ptr<BannerImpressionContext> context = _bannerImpressionContext.load();
    if (!context) {
        return;
    }
    bool wasShown = false;
    {
        std::lock_guard lock(context->Lock);
        wasShown = context->Shown;
    }
    _bannerImpressionContext.store(nullptr);
    Sdk().hide(Mask(AppodealAdType::Banner));
    // A banner hidden before the SDK reported it shown raises no BannerClosed.
    if (wasShown) {
        BannerClosed.Raise();
    }
}

void Appodeal::ShowTestScreen() { Sdk().showTestScreen(); }

void Appodeal::OnApplicationFocus(bool focused) {
    if (focused) {
        Sdk().onResume(static_cast<int>(_lastBannerAnchor));
    }
}

}  // namespace Ostra::Ads
