#include "game/root/AdHelper.hpp"

#include "core/GameConst.hpp"
#include "core/cards/CardsLibrary.hpp"
#include "core/events/Events.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/storage/StorageOld.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/root_camera.hpp"
#include "game/root/screen_metrics.hpp"
#include "game/root/sound_manager_asset.hpp"
#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/RecordingAudioBackend.hpp"
#include "platform/audio/audio_assets.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/sdk/AdMediationSdk.hpp"
#include "platform/sdk/AdPlaceholderView.hpp"
#include "services/ads/Appodeal.hpp"
#include "tests/framework/core/FrameworkFixture.hpp"

#include <chrono>
#include <optional>
#include <vector>

namespace Alpha::test {
namespace {

using Ostra::Ads::Appodeal;
using platform::sdk::AdMediationSdk;
using namespace std::chrono_literals;

// A started foundation with the ads module on the stand-in (short times), the root
// controller with its camera, the sound manager and a free edition's profile past the
// tutorial.
class AdHelperTest : public Ostra::testing::FrameworkFixture {
protected:
    // The process-wide parts are reset first, then the profile and assets are set up, and the
    // foundation and ads module start last, on top of them. The sound manager exists once its
    // asset is instantiated, so the loaders have to be registered before that.
    AdHelperTest() {
        platform::AudioBackend::SetCurrent(&audio);
        SceneController::Reset();
        SoundManager::Reset();
        Help::ResetMetrics();
        AdHelper::ResetForTests();
        Appodeal::ResetForTests();
        AdMediationSdk::Reset();
        GameConst::SetIsFree(true);
        StorageOld::Configure(fileSystem, "data");
        Player::SetRealPlayer(std::make_unique<Player>());
        Events::ResetInstance();
        // These two steps put the profile past the tutorial; with the map tutorial on, AdHelper
        // reports no ads and the tests would see nothing shown.
        Player::RealPlayer().SetMapTutorialEnabled(false);
        Player::RealPlayer().SetAudienceTutorialStep(2);
        platform::RegisterAudioLoaders(engine->Resources());
        RegisterSoundManagerAsset(engine->Resources());
        RegisterRootCamera(engine->Resources());
        engine->Scenes().CreateScene("Game");
        engine->Resources().Load<platform::SceneAsset>(SoundManagerAsset)->Instantiate();
        SceneController::Instance()->SetTouchEnabled(true);
        Sdk().CachingDelay = 1ms;
        Sdk().InterstitialTime = 5ms;
        Sdk().RewardedVideoTime = 5ms;
        // The engine's real time is read from the field, so six seconds or a whole timeout pass in
        // a test without waiting.
        engine->Time().SetRealClock([this] { return realSeconds; });
        Ostra::OstraFoundation::CreateHost().BuildAndRun();
        Appodeal::Run(Ostra::AppodealExtension());
        // Lets the SDK's start-up work finish, so that a test's first request does not race with
        // it.
        Sdk().WaitUntilIdle();
    }
    ~AdHelperTest() override {
        AdMediationSdk::Reset();
        Appodeal::ResetForTests();
        GameSession::SetCurrent(nullptr);
        Events::ResetInstance();
        Player::SetRealPlayer(nullptr);
        GameConst::ResetInputs();
        Help::ResetMetrics();
        SoundManager::Reset();
        SceneController::Reset();
        // The backend is a member of this fixture and dies after this body, so the global pointer
        // to it is cleared here.
        platform::AudioBackend::SetCurrent(nullptr);
    }

    static AdMediationSdk& Sdk() { return AdMediationSdk::Instance(); }
    static bool Touch() { return SceneController::Instance()->TouchEnabled(); }
    static bool Blocked() { return platform::Engine::Get().Scenes().FindObject("touchesLock") != nullptr; }
    // The ad's reports arrive and are handed over; the placeholder's time is up.
    void Settle() {
        // Waiting comes first: the reports must have arrived before the step that hands them over,
        // or the ad would still look open after it.
        Sdk().WaitUntilIdle();
        realSeconds += 6.0;
        Step();
    }
    static platform::SceneObject* Placeholder() {
        return platform::Engine::Get().Scenes().FindObject(platform::sdk::AdPlaceholderView::VIEW_NAME);
    }

    platform::RecordingAudioBackend audio;
    double realSeconds = 0.0;
};

TEST_F(AdHelperTest, EveryThirdRequestShowsAnInterstitialWithTouchAndSoundTakenAway) {
    SoundManager& sound = *SoundManager::Instance();
    // With music already muted and effects not, the end of the ad must bring back the earlier
    // state: simply unmuting both would fail the checks below.
    sound.SetMuteMusic(true);  // the player's own choice
    std::vector<int> shownAt;
    for (int request = 1; request <= 6; ++request) {
        // Marks the end of the call log, so the scan below looks at this request's calls and not
        // at an earlier show.
        const std::size_t before = Sdk().Calls.size();
        AdHelper::TryShowInterstitial();
        bool shown = false;
        for (std::size_t i = before; i < Sdk().Calls.size(); ++i) {
            // A match at position 0 is a prefix test; loading and other SDK calls do not count as
            // a show.
            shown = shown || Sdk().Calls[i].rfind("show(", 0) == 0;
        }
        if (!shown) {
            continue;
        }
        // Reached for requests 3 and 6; the others leave the loop early, and the list compared at
        // the end proves that these checks ran.
        shownAt.push_back(request);
        EXPECT_FALSE(Touch());
        EXPECT_TRUE(Blocked());
        EXPECT_TRUE(sound.MuteMusic());
        EXPECT_TRUE(sound.MuteSfx());
        // The profile keeps the player's settings while the ad is up.
        EXPECT_FALSE(Player::RealPlayer().MusicEnabled());
        EXPECT_TRUE(Player::RealPlayer().SfxEnabled());
        ASSERT_NE(Placeholder(), nullptr);
        EXPECT_EQ(Placeholder()->GetComponent<platform::sdk::AdPlaceholderView>()->Text(),
                  "Advertisement\nInterstitial\n1");
        Settle();
        EXPECT_EQ(Placeholder(), nullptr);
        EXPECT_TRUE(Touch());
        EXPECT_FALSE(Blocked());
        EXPECT_TRUE(sound.MuteMusic());
        EXPECT_FALSE(sound.MuteSfx());
        EXPECT_TRUE(Player::RealPlayer().SfxEnabled());
    }
    EXPECT_EQ(shownAt, (std::vector<int>{3, 6}));
}

// Requests 1 and 2 count up, the third is due but finds no ad, and the count starts again: 4 and 5
// stay silent and 6 shows. A count left standing at its limit would show an ad at request 4.
TEST_F(AdHelperTest, TheCountRestartsWhenNoInterstitialIsLoaded) {
    AdHelper::TryShowInterstitial();
    AdHelper::TryShowInterstitial();
    Player::RealPlayer().SetMapTutorialEnabled(true);  // nothing may show in the tutorial
    EXPECT_FALSE(AdHelper::HasInterstitial());
    EXPECT_FALSE(AdHelper::HasRewardedVideo());
    AdHelper::TryShowInterstitial();
    Player::RealPlayer().SetMapTutorialEnabled(false);
    // Taken after the refused request, so the comparison covers the two silent ones: they must
    // make no SDK call at all.
    const std::size_t before = Sdk().Calls.size();
    AdHelper::TryShowInterstitial();
    AdHelper::TryShowInterstitial();
    EXPECT_EQ(Sdk().Calls.size(), before);
    AdHelper::TryShowInterstitial();
    EXPECT_EQ(Sdk().Calls.back(), "show(3)");
    Settle();
}

TEST_F(AdHelperTest, RewardedVideosGrantWhenFinishedAndOneNeverClosedTimesOut) {
    // The optional tells three outcomes apart: no answer yet, watched to the end, and not watched.
    std::optional<bool> watched;
    AdHelper::ShowRewardedVideo([&](bool w) { watched = w; });
    Settle();
    EXPECT_EQ(watched, true);

    // Handing over the first video's reports may set the SDK to work again, so it goes idle before
    // the next request.
    Sdk().WaitUntilIdle();
    watched.reset();
    // Set before the request, since it applies to the next ad.
    Sdk().NextFault = AdMediationSdk::Fault::NeverCloses;
    AdHelper::ShowRewardedVideo([&](bool w) { watched = w; });
    Settle();
    EXPECT_FALSE(watched.has_value());
    EXPECT_FALSE(Touch());
    ASSERT_NE(Placeholder(), nullptr) << "an ad that never closes stays up";
    // Settle has already moved the clock by six seconds, so a full timeout on top is sure to pass
    // the limit. The callback then comes with false: no reward, but touch and sound return.
    realSeconds += Appodeal::ImpressionTimeoutSeconds;
    Step();
    EXPECT_EQ(watched, false);
    EXPECT_TRUE(Touch());
    EXPECT_FALSE(Blocked());
    EXPECT_FALSE(SoundManager::Instance()->MuteSfx());
}

TEST_F(AdHelperTest, ARefusedSecondRequestLeavesTheRunningAdsStateAlone) {
    Sdk().InterstitialTime = 200ms;
    AdHelper::ShowInterstitial(nullptr);
    ASSERT_FALSE(Touch());
    Sdk().WaitUntilIdle();  // the first ad's reports arrive; nothing is handed over yet
    std::optional<bool> second;
    AdHelper::ShowRewardedVideo([&](bool w) { second = w; });
    // The refusal is reported within the call itself, with no frame stepped. The checks that
    // follow make sure it does not undo the lock and mute that belong to the first ad.
    EXPECT_EQ(second, false);
    EXPECT_FALSE(Touch());
    EXPECT_TRUE(Blocked());
    EXPECT_TRUE(SoundManager::Instance()->MuteSfx());
    Settle();
    EXPECT_TRUE(Touch());
}

TEST_F(AdHelperTest, DisablingTheFreeVersionsAds) {
    AdHelper::DisableFreeVersionAds(false);
    EXPECT_TRUE(Player::RealPlayer().NoAds());
    EXPECT_FALSE(CardsLibrary::Cards()[25].Locked());
    const std::size_t before = Sdk().Calls.size();
    // Three requests are needed: as every third one shows an ad, fewer would stay silent even with
    // ads on.
    for (int i = 0; i < 3; ++i) {
        AdHelper::TryShowInterstitial();
    }
    EXPECT_EQ(Sdk().Calls.size(), before);

    // The money goes to the current session, so one is made before the call with true, which adds
    // 500000 to it.
    GameSession::SetCurrent(std::make_unique<GameSession>());
    const int money = GameSession::Current()->Money();
    AdHelper::DisableFreeVersionAds(true);
    EXPECT_EQ(GameSession::Current()->Money(), money + 500000);
}

}  // namespace
}  // namespace Alpha::test
