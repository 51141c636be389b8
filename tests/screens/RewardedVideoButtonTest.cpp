#include "core/profile/Player.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/sdk/AdMediationSdk.hpp"
#include "screens/shell/DialogButton.hpp"
#include "tests/support/RewardedVideoStage.hpp"
#include "tests/support/ScreenFixture.hpp"

#include <gtest/gtest.h>


namespace Alpha::test {
namespace {

using platform::sdk::AdMediationSdk;

// A rewarded-video button over the started ads module on its stand-in SDK (short times), in a
// free edition past the tutorial.
class RewardedVideoButtonTest : public Testing::ScreenFixture {
protected:
    RewardedVideoButtonTest() {
        ads.Start(engine);
        Frames(1);
    }

    static AdMediationSdk& Sdk() { return Testing::RewardedVideoStage::Sdk(); }
    // The video's reports arrive and are handed over; its placeholder's time is up.
    void Settle() {
        Sdk().WaitUntilIdle();
        ads.RealSeconds += 6.0;
        Frames(2);
    }
    DialogButton& Button() {
        DialogButton& button = platform::SceneObject::Create("Video").AddComponent<DialogButton>();
        button.Load("Watch", DialogButton::Resource::RewardedVideo, -1);
        button.OnPressed.Add([this](KButton&) { ++presses; });
        return button;
    }

    Testing::RewardedVideoStage ads;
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
