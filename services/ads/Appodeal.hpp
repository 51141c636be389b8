#pragma once

#include "framework/core/Event.hpp"
#include "framework/core/profile/AppodealExtension.hpp"
#include "platform/engine/Component.hpp"
#include "services/ads/AppodealResult.hpp"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Ostra::Ads {

class AppodealListener;

// The ads module over the ad-mediation SDK: starts it once from the ads settings, shows
// full-screen ads and reports each impression's outcome to the caller, shows and hides the
// banner and relays its events. The SDK reports on its own thread; each report is recorded
// under the lock of the impression (or banner) it concerns, and the per-frame update hands
// outcomes and events to the game, so every callback and event runs on the main thread.
// The class is the static facade and the component ("OstraAppodeal" on the foundation) that
// receives the frame and focus calls.
class Appodeal final : public platform::Component {
public:
    static constexpr const char* UNIQUE_NAME = "OstraAppodeal";
    // An impression the SDK never reports closed ends after this much real time with
    // FailedToLoad, so the game gets its touch and sound back.
    static constexpr double ImpressionTimeoutSeconds = 90.0;

    enum class BannerEventCode : int { None = 0, Shown = 1, ShownNewContent = 2, Clicked = 4 };

    // The full-screen impression in progress. The object is the lock of its fields.
    class AdImpressionContext {
    public:
        AdImpressionContext(AppodealAdType adTypes, std::optional<std::string> placement, AppodealDelegate callback,
                            double shownAt)
            : Result(adTypes, std::move(placement)), Callback(std::move(callback)), _pendingAdTypes(adTypes),
              ShownAt(shownAt) {}
        // Under the lock; the first outcome wins (see the source).
        void SetResult(AppodealAdType adType, AppodealResultCodes resultCode);
        bool Completed() const { return Result.ResultCode() != AppodealResultCodes::None; }

        std::mutex Lock;
        AppodealResult Result;
        AppodealDelegate Callback;

    private:
        AppodealAdType _pendingAdTypes;

    public:
        // Real seconds since start-up when the SDK was asked to show.
        double ShownAt;
    };

    // The banner requested and not yet hidden. The object is the lock of its fields.
    class BannerImpressionContext {
    public:
        bool HasEvents() const { return _events != 0; }
        bool HasEvent(BannerEventCode codes) const { return (_events & static_cast<int>(codes)) != 0; }
        // ShownNewContent before the first show also adds Shown.
        void SetEvent(BannerEventCode codes);
        void Reset() { _events = 0; }

        std::mutex Lock;
        bool Shown = false;

    private:
        int _events = 0;
    };

    // Created on first use on the foundation, which must have started.
    static Appodeal& Instance();
    // Back to a run's start (tests): not started, nothing pending; event handlers stay.
    static void ResetForTests();

    static bool Started() { return _started; }
    static bool Supported() { return true; }
    static bool IsAdTypeEnabled(AppodealAdType adTypes) { return Shares(adTypes, _enabledAdTypes); }
    // InvalidOperationError on a mismatch when throwError.
    static bool AssertStarted(bool value, bool throwError);
    // The engine's Start hook takes the plain name: Run with the profile's ads record.
    static void StartFromProfile();
    static void Run(const AppodealExtension& settings);
    static bool IsLoaded(AppodealAdType adType);
    static bool CanShow(AppodealAdType adType, const std::string& placement);
    static void Load(AppodealAdType adType);
    static void ShowAd(AppodealAdType adTypes, AppodealDelegate callback) {
        ShowAd(adTypes, std::nullopt, std::move(callback));
    }
    static void ShowAd(AppodealAdType adTypes, const std::optional<std::string>& placement, AppodealDelegate callback);
    static void ShowBanner(AppodealBannerAnchor anchor);
    static void HideBanner();
    static void ShowTestScreen();

    static inline Event<AppodealAdType, const AppodealResult&> AdClosed;
    static inline Event<> BannerShown;
    static inline Event<> BannerContentChanged;
    static inline Event<> BannerClicked;
    static inline Event<> BannerClosed;

    // The SDK's reports, on its thread: each reads the current context and records under its lock.
    static void OnFullScreenReport(AppodealAdType adType, AppodealResultCodes code, bool watched, bool clicked);
    static void OnBannerReport(BannerEventCode codes);

protected:
    void Update() override;
    void OnApplicationFocus(bool focused) override;

private:
    static void HandOverImpression();
    static void HandOverBannerEvents();

    static inline AppodealAdType _enabledAdTypes = AppodealAdType::None;
    static inline std::atomic<std::shared_ptr<AdImpressionContext>> _adImpressionContext;
    static inline std::atomic<std::shared_ptr<BannerImpressionContext>> _bannerImpressionContext;
    static inline bool _started = false;
    static inline AppodealBannerAnchor _lastBannerAnchor = AppodealBannerAnchor::Bottom;
    static inline std::shared_ptr<AppodealListener> _listener;
};

}  // namespace Ostra::Ads
