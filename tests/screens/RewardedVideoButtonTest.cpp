#include "core/GameConst.hpp"
#include "core/profile/Player.hpp"
#include "framework/core/OstraFoundation.hpp"
#include "framework/core/application/AppProfile.hpp"
#include "framework/core/profile/GooglePlayAppProfile.hpp"
#include "framework/data/StorageEnvironment.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/native/JavaBridge.hpp"
#include "platform/sdk/AdMediationSdk.hpp"
#include "screens/shell/DialogButton.hpp"
#include "services/ads/Appodeal.hpp"
#include "tests/support/ScreenFixture.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace Alpha::test {
namespace {

using namespace std::chrono_literals;
using Ostra::Ads::Appodeal;
using platform::sdk::AdMediationSdk;

void ResetFoundation() {
    AdMediationSdk::Reset();
    Appodeal::ResetForTests();
    platform::JavaBridge::Reset();
    Ostra::Application::AppProfile::ResetInstance();
    Ostra::IO::StorageEnvironment::Reset();
    GameConst::ResetInputs();
}

// A rewarded-video button over the started ads module on its stand-in SDK (short times), in a
// free edition past the tutorial.
class RewardedVideoButtonTest : public Testing::ScreenFixture {
protected:
    RewardedVideoButtonTest() {
        ResetFoundation();
        auto profile = std::make_shared<Ostra::GooglePlayAppProfile>();
        profile->BundleId = "org.example.game";
        engine.Resources().Register<Ostra::Application::AppProfile>(Ostra::Application::AppProfile::ASSET_PATH,
                                                                    profile);
        GameConst::SetIsFree(true);
        Player::RealPlayer().SetMapTutorialEnabled(false);
        Player::RealPlayer().SetAudienceTutorialStep(2);
        Sdk().CachingDelay = 1ms;
        Sdk().RewardedVideoTime = 5ms;
        engine.Time().SetRealClock([this] { return realSeconds; });
        Ostra::OstraFoundation::CreateHost().BuildAndRun();
        Appodeal::Run(Ostra::AppodealExtension());
        Sdk().WaitUntilIdle();
        Frames(1);
    }
    ~RewardedVideoButtonTest() override { ResetFoundation(); }

    static AdMediationSdk& Sdk() { return AdMediationSdk::Instance(); }
    // The video's reports arrive and are handed over; its placeholder's time is up.
    void Settle() {
        Sdk().WaitUntilIdle();
        realSeconds += 6.0;
        Frames(2);
    }
    DialogButton& Button() {
        DialogButton& button = platform::SceneObject::Create("Video").AddComponent<DialogButton>();
        button.Load("Watch", DialogButton::Resource::RewardedVideo, -1);
        button.OnPressed.Add([this](KButton&) { ++presses; });
        return button;
    }

    double realSeconds = 0.0;
    int presses = 0;
};

TEST_F(RewardedVideoButtonTest, AVideoWatchedToTheEndPressesTheButtonAndOneClosedEarlyDoesNot) {
    DialogButton& button = Button();
    button.InvokePress();
    EXPECT_EQ(presses, 0) << "the press waits for the video";
    Settle();
    EXPECT_EQ(presses, 1);

    Sdk().WaitUntilIdle();
    Sdk().NextFault = AdMediationSdk::Fault::ClosedBeforeFinished;
    button.InvokePress();
    Settle();
    EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace Alpha::test
