#pragma once

#include <functional>

namespace Alpha {

// The game's one entry to full-screen ads: an interstitial on every third request, and the
// showing of either kind with sound muted, touch off and a full-screen blocker "touchesLock"
// for as long as the ad is up, all put back when the ads module reports the outcome (at
// once for its early answers). Each request restores exactly what it changed, so a refused
// second request leaves the running ad's state alone. The mutes do not reach the profile.
// Main thread only; the counter lives for the run.
class AdHelper {
public:
    static constexpr int INTERSTITIAL_DELAY = 3;
    using Callback = std::function<void(bool watched)>;

    // Nothing in the paid edition or with the profile's no-ads flag.
    static void TryShowInterstitial();
    // False while the main tutorial runs.
    static bool HasInterstitial();
    static bool HasRewardedVideo();
    static void ShowInterstitial(Callback callback);
    static void ShowRewardedVideo(Callback callback);
    // Sets the no-ads flag and unlocks card 25; with `moneyBonus` and a game running, adds
    // 500000 to its money.
    static void DisableFreeVersionAds(bool moneyBonus);

    // The counter back to its start (tests).
    static void ResetForTests() { step = -1; }

private:
    static void Show(bool interstitial, Callback callback);

    // Requests left before the next interstitial; -1: the count has not started.
    static inline int step = -1;
};

}  // namespace Alpha
