#pragma once

#include "core/GameConst.hpp"
#include "core/profile/Player.hpp"
#include "framework/core/OstraFoundation.hpp"
#include "framework/core/application/AppProfile.hpp"
#include "framework/core/profile/GooglePlayAppProfile.hpp"
#include "framework/data/StorageEnvironment.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/native/JavaBridge.hpp"
#include "platform/sdk/AdMediationSdk.hpp"
#include "services/ads/Appodeal.hpp"

#include <chrono>
#include <memory>

namespace Testing {

// The started ads module on its stand-in SDK with short times, in a free edition past the
// tutorial, so a rewarded video is ready: what screens that sell for a video test against.
// The fake real clock is RealSeconds; the SDK's and the foundation's singletons are reset
// on both ends.
class RewardedVideoStage {
public:
    RewardedVideoStage() { Reset(); }
    ~RewardedVideoStage() { Reset(); }
    RewardedVideoStage(const RewardedVideoStage&) = delete;
    RewardedVideoStage& operator=(const RewardedVideoStage&) = delete;

    static platform::sdk::AdMediationSdk& Sdk() { return platform::sdk::AdMediationSdk::Instance(); }

    void Start(platform::Engine& engine) {
        using namespace std::chrono_literals;
        auto profile = std::make_shared<Ostra::GooglePlayAppProfile>();
        profile->BundleId = "org.example.game";
        engine.Resources().Register<Ostra::Application::AppProfile>(Ostra::Application::AppProfile::ASSET_PATH,
                                                                    profile);
        Alpha::GameConst::SetIsFree(true);
        Alpha::Player::RealPlayer().SetMapTutorialEnabled(false);
        Alpha::Player::RealPlayer().SetAudienceTutorialStep(2);
        Sdk().CachingDelay = 1ms;
        Sdk().RewardedVideoTime = 5ms;
        engine.Time().SetRealClock([this] { return RealSeconds; });
        Ostra::OstraFoundation::CreateHost().BuildAndRun();
        Ostra::Ads::Appodeal::Run(Ostra::AppodealExtension());
        Sdk().WaitUntilIdle();
    }

    double RealSeconds = 0.0;

private:
    static void Reset() {
        platform::sdk::AdMediationSdk::Reset();
        Ostra::Ads::Appodeal::ResetForTests();
        platform::JavaBridge::Reset();
        Ostra::Application::AppProfile::ResetInstance();
        Ostra::IO::StorageEnvironment::Reset();
        Alpha::GameConst::ResetInputs();
    }
};

}  // namespace Testing
