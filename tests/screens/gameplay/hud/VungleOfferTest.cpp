/*
 * Checks the offer of a rewarded video beside the money counter: when it may appear, what a
 * finished or cancelled video gives, and how its button leaves. Show asks the offer for a button,
 * and Watch presses it and carries the video through to its result. The tests then read the
 * session's money and the turn of the last watched video, which together with the current turn
 * decides on the next offer. Time is run between showing and pressing, and again before the button
 * is expected to be gone.
 */
#include "core/GameConst.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/sdk/AdMediationSdk.hpp"
#include "screens/gameplay/hud/MoneyUpdater.hpp"
#include "screens/gameplay/hud/VungleButton.hpp"
#include "screens/gameplay/hud/VungleOffer.hpp"
#include "tests/support/RewardedVideoStage.hpp"
#include "tests/support/ScreenFixture.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/Counter.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

namespace Alpha::test {
namespace {

using platform::sdk::AdMediationSdk;

// The offer over the started ads module on its stand-in SDK (short times), in a free edition
// past the tutorial, with a game on turn 1 and the top panel's money counter.
class VungleOfferTest : public Testing::ScreenFixture {
protected:
    // The order matters: the session is current before its turn and money are set, and the panel
    // exists before AddMoney hangs the counter on it.
    VungleOfferTest() {
        ads.Start(engine);
        GameSession::SetCurrent(std::make_unique<GameSession>());
        Session().SetTurns(1);
        Session().SetMoney(1000);
        panel = &platform::SceneObject::Create("TopPanel").AddComponent<KGUI>();
        panel->transform().SetPosition({0, 1000, -10});
        money = &AddMoney();
        Frames(1);
    }

    static AdMediationSdk& Sdk() { return Testing::RewardedVideoStage::Sdk(); }
    static GameSession& Session() { return *GameSession::Current(); }
    // The local place is fixed here because the button's expected position is worked out from it.
    Counter& AddMoney() {
        platform::SceneObject& object = platform::SceneObject::Create("Money");
        object.SetParent(&panel->Object(), false);
        object.transform().SetLocalPosition({100, 50, -1});
        Counter& counter = object.AddComponent<Counter>();
        counter.Load<MoneyUpdater>(Palette::AlmostBlack, "MoneyIcon");
        return counter;
    }
    // The video's reports arrive and are handed over; its placeholder's time is up.
    void Settle() {
        // The first wait lets the SDK finish its reports, the real clock is then moved on by hand,
        // and the frames hand the reports over. The second wait and frame pick up whatever that
        // handing over set off.
        Sdk().WaitUntilIdle();
        ads.RealSeconds += 6.0;
        Frames(2);
        Sdk().WaitUntilIdle();
        Frames(1);
    }
    // True only when this call made a new button; with one already standing, or with no offer
    // allowed, it is false.
    bool Show() { return offer.ShowVungleButtonIfAble(*panel, *money); }
    // Needs a button that is standing, as it is pressed without a check. The fault is set before
    // the press, which starts the video, and it holds for that one video: a later Watch(true) pays
    // out again.
    void Watch(bool toTheEnd) {
        if (!toTheEnd) {
            Sdk().NextFault = AdMediationSdk::Fault::ClosedBeforeFinished;
        }
        offer.Button()->InvokePress();
        Settle();
        Seconds(0.5f);
    }

    VungleOffer offer;
    Testing::RewardedVideoStage ads;
    KGUI* panel = nullptr;
    Counter* money = nullptr;
};

TEST_F(VungleOfferTest, TheButtonStandsBesideTheMoneyWithItsAmountAndIcon) {
    ASSERT_TRUE(Show());
    VungleButton* button = offer.Button();
    ASSERT_NE(button, nullptr);
    // The counter's local place (100, 50, -1) plus the offset (75, -71, -0.1).
    EXPECT_EQ(button->transform().LocalPosition(), platform::Vector3(175, -21, -1.1f));
    EXPECT_EQ(button->Text(), "+100.000");
    EXPECT_EQ(SpriteAt("TopPanel/Vungle"), "VungleButton");
    EXPECT_EQ(SpriteAt("TopPanel/Vungle/icon"), "AdIcon");
    EXPECT_FALSE(Show()) << "one button at a time";
    Seconds(2.0f);
    // The icon takes over only the alpha: a half transparent white button leaves it green at 0.5.
    button->SetColor({1, 1, 1, 0.5f});
    EXPECT_EQ(button->Icon()->Color(), (platform::Color{Palette::VungleGreen.r, Palette::VungleGreen.g,
                                                        Palette::VungleGreen.b, 0.5f}));
}

TEST_F(VungleOfferTest, TheFirstVideoFromTurnOneThenTwoTurnsAfterTheLastWatched) {
    // Starting at -2 lets the first offer pass a gap of two turns already on turn 1, as 1 - (-2)
    // is 3.
    EXPECT_EQ(offer.LastVungleTurn, -2);
    ASSERT_TRUE(offer.IsAbleToShowVungle());
    ASSERT_TRUE(Show());
    Seconds(2.0f);

    // A cancelled video gives nothing and leaves the button.
    Watch(false);
    EXPECT_EQ(Session().Money(), 1000);
    EXPECT_EQ(offer.LastVungleTurn, -2);
    ASSERT_NE(offer.Button(), nullptr);

    Watch(true);
    // The 1000 from the start plus the 100000 that the button names; the cancelled video before it
    // added nothing and did not count as the last one.
    EXPECT_EQ(Session().Money(), 101000);
    EXPECT_EQ(offer.LastVungleTurn, 1);
    EXPECT_TRUE(Exists("TopPanel/Money/Bonus"));
    Seconds(2.5f);
    EXPECT_EQ(offer.Button(), nullptr);
    EXPECT_FALSE(Exists("TopPanel/Vungle"));

    // The last video was watched on turn 1, so these turns are 0, 1 and 2 after it, and only the
    // last gap is wide enough.
    const struct {
        int turn;
        bool able;
    } turns[] = {{1, false}, {2, false}, {3, true}};
    for (const auto& t : turns) {
        Session().SetTurns(t.turn);
        EXPECT_EQ(offer.IsAbleToShowVungle(), t.able) << "turn " << t.turn;
    }
}

TEST_F(VungleOfferTest, TheBonusStopsAtTheLargestAmountInsteadOfWrapping) {
    // Only 10 below the largest 32-bit value, so adding the full 100000 would overflow; the sum
    // has to stop at 2147483647.
    Session().SetMoney(std::numeric_limits<std::int32_t>::max() - 10);
    ASSERT_TRUE(Show());
    Seconds(2.0f);
    Watch(true);
    EXPECT_EQ(Session().Money(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(VungleOfferTest, NoOfferInThePaidEditionOrWithAdsOff) {
    GameConst::SetIsFree(false);
    EXPECT_FALSE(Show());
    // The free edition is set back first, so the next refusal can come only from the switched-off
    // ads.
    GameConst::SetIsFree(true);
    Player::RealPlayer().SetNoAds(true);
    EXPECT_FALSE(Show());
    EXPECT_FALSE(Exists("TopPanel/Vungle"));
}

TEST_F(VungleOfferTest, HidingFadesTheButtonOutAndRemovesIt) {
    // Hiding with no button standing must do nothing and must not get in the way of the next Show.
    offer.HideVungleButton();
    ASSERT_TRUE(Show());
    Seconds(2.0f);
    offer.HideVungleButton();
    // The button goes only after its fade, and until then a new Show would be refused.
    Seconds(1.0f);
    EXPECT_EQ(offer.Button(), nullptr);
    EXPECT_TRUE(Show()) << "a new button once the old one is gone";
}

}  // namespace
}  // namespace Alpha::test
