/*
 * Decides when a full-screen ad may appear and brackets it with changes to sound and touch.
 * TryShowInterstitial counts requests and passes the due one to Show, which the two public show
 * methods also share. Show records the present state, mutes, locks touch and lays the blocker
 * before it calls Appodeal. The result callback holds that record, undoes the changes and only
 * then reports to the caller.
 */
#include "game/root/AdHelper.hpp"

#include "core/GameConst.hpp"
#include "core/cards/CardsLibrary.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/saturate.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/gestures/BoxCollider2D.hpp"
#include "platform/gestures/TapGesture.hpp"
#include "platform/io/Log.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "services/ads/Appodeal.hpp"

#include <memory>
#include <optional>

namespace Alpha {
namespace {

using Ostra::Ads::Appodeal;
using Ostra::Ads::AppodealAdType;

// What one request changed, to be put back when its outcome arrives.
struct Restore {
    // Empty when no SceneController existed at the start; the outcome then leaves touch alone.
    std::optional<bool> touchEnabled;
    bool musicMuted = false;
    bool sfxMuted = false;
    // Weak, because the scene may destroy the blocker before the outcome arrives.
    platform::WeakHandle<platform::SceneObject> blocker;
};

// The collider takes the target screen size and is centred on the screen, so the tap gesture
// covers the whole picture.
platform::SceneObject& MakeBlocker() {
    platform::SceneObject& blocker = platform::SceneObject::Create("touchesLock");
    const platform::Vector3 center = Help::ScreenCenter();
    blocker.transform().SetPosition({center.x, center.y, -99.0f});
    blocker.AddComponent<platform::MeshRenderer>();
    blocker.AddComponent<platform::TapGesture>();
    const platform::Vector3 size = Help::TargetScreenSize();
    blocker.AddComponent<platform::BoxCollider2D>().SetSize({size.x, size.y});
    return blocker;
}

}  // namespace

void AdHelper::TryShowInterstitial() {
    if (!GameConst::IsFree() || Player::RealPlayer().NoAds()) {
        return;
    }
    // From -1 the first call sets 3 and leaves 2, the second leaves 1, and the third reaches 0 and
    // goes on to show.
    if (step == -1) {
        step = INTERSTITIAL_DELAY;
    }
    --step;
    if (step > 0) {
        return;
    }
    // Restarted before showing, so a request that finds no ad loaded still uses up the count.
    step = -1;
    ShowInterstitial(nullptr);
    platform::Log::Info("ShowInterstitial");
}

bool AdHelper::HasInterstitial() {
    return !Player::RealPlayer().MainTutorialEnabled() && Appodeal::IsLoaded(AppodealAdType::Interstitial);
}

bool AdHelper::HasRewardedVideo() {
    return !Player::RealPlayer().MainTutorialEnabled() && Appodeal::IsLoaded(AppodealAdType::RewardedVideo);
}

void AdHelper::ShowInterstitial(Callback callback) { Show(true, std::move(callback)); }

void AdHelper::ShowRewardedVideo(Callback callback) { Show(false, std::move(callback)); }

void AdHelper::Show(bool interstitial, Callback callback) {
    // Refused before anything is changed, so there is nothing to restore on this path.
    if (!(interstitial ? HasInterstitial() : HasRewardedVideo())) {
        if (callback) {
            callback(false);
        }
        return;
    }
    // Shared because the callback outlives this call, and copies of it must see the same record.
    auto restore = std::make_shared<Restore>();
    if (SoundManager* sound = SoundManager::Instance()) {
        restore->musicMuted = sound->MuteMusic();
        restore->sfxMuted = sound->MuteSfx();
        if (!restore->musicMuted) {
            sound->SetMuteMusicForAd(true);
        }
        if (!restore->sfxMuted) {
            sound->SetMuteSfxForAd(true);
        }
    }
    if (SceneController* controller = SceneController::Instance()) {
        restore->touchEnabled = controller->TouchEnabled();
        controller->SetTouchEnabled(false);
    }
    // The record must be complete before ShowAd, which may answer before it returns.
    restore->blocker = &MakeBlocker();

    const AppodealAdType type = interstitial ? AppodealAdType::Interstitial : AppodealAdType::RewardedVideo;
    Appodeal::ShowAd(type, [restore, callback](AppodealAdType, const Ostra::Ads::AppodealResult& result) {
        if (restore->touchEnabled) {
            // Looked up again rather than captured, since the controller may have gone while the
            // ad was up.
            if (SceneController* controller = SceneController::Instance()) {
                controller->SetTouchEnabled(*restore->touchEnabled);
            }
        }
        if (platform::SceneObject* blocker = restore->blocker.Get()) {
            platform::DestroyImmediate(blocker);
        }
        if (SoundManager* sound = SoundManager::Instance()) {
            // Puts back the values read earlier: true for a sound that was already muted, false
            // for one that was playing.
            sound->SetMuteMusicForAd(restore->musicMuted);
            sound->SetMuteSfxForAd(restore->sfxMuted);
        }
        // Called last, so the caller finds sound and touch restored and may start another ad from
        // here.
        if (callback) {
            callback(result.Watched());
        }
    });
}

void AdHelper::DisableFreeVersionAds(bool moneyBonus) {
    Player::RealPlayer().SetNoAds(true);
    CardsLibrary::Cards()[25].Unlock();
    if (GameSession* session = GameSession::Current(); moneyBonus && session != nullptr) {
        // Added in 64 bits because the sum may not fit an int: 2147400000 + 500000 is 2147900000,
        // above the limit of 2147483647.
        session->SetMoney(SaturateToInt32(static_cast<std::int64_t>(session->Money()) + 500000));
    }
}

}  // namespace Alpha
