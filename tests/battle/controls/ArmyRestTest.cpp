/*
 * Puts the army's rest panel into a running scene and checks what it shows and what paying off the
 * rest changes. The turns left live in the current GameSession and the stars in the real Player,
 * so a case sets these, opens the panel through the Panel helper, presses a button and lets game
 * time pass before looking again. The rest can be ended with stars or with a watched video. With
 * OnClose set, paying in stars closes the panel; without it, the panel turns to its ready layout
 * in place. The hints are covered at the end, as they also affect how the panel leaves.
 */
#include "battle/controls/ArmyRest.hpp"

#include "core/LangLibrary.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/sdk/AdMediationSdk.hpp"
#include "screens/gameplay/HintControl.hpp"
#include "screens/shell/DialogButton.hpp"
#include "tests/support/RewardedVideoStage.hpp"
#include "tests/support/ScreenFixture.hpp"
#include "ui/Audio.hpp"
#include "ui/controls/ContextButton.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/SimpleCounter.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace Alpha::test {
namespace {

using platform::sdk::AdMediationSdk;

// The panel in a running game, with the army hints already closed unless a case opens them.
class ArmyRestTest : public Testing::ScreenFixture {
protected:
    // The session has to exist before Panel writes the rest into it. The 100 stars are the
    // starting sum for the balances checked below.
    ArmyRestTest() {
        GameSession::SetCurrent(std::make_unique<GameSession>());
        Player::RealPlayer().SetArmyHints(false);
        Player::RealPlayer().SetStarCoins(100);
    }

    // The rest is stored before Load, so that the layout is built for it. The second that follows
    // lets the entrance finish before anything is pressed. The scene owns the panel, so the
    // reference is no good once the panel has been destroyed or has closed itself.
    ArmyRest& Panel(int rest) {
        GameSession::Current()->ArmyRest = rest;
        auto& panel = platform::SceneObject::Create("ArmyRest").AddComponent<ArmyRest>();
        panel.transform().SetPosition({320, 700, 0});
        panel.Load();
        panel.AnimateIn(0);
        Seconds(1.0f);
        return panel;
    }
    // To be called before Panel, so that a video is on offer when the layout is built.
    void VideoReady() {
        ads.Start(engine);
        Frames(1);
    }
    void Watch(ArmyRest& panel, bool toTheEnd) {
        if (!toTheEnd) {
            // The fault is set before the press and affects one video: a later call that watches
            // to the end does not have to clear it.
            Sdk().NextFault = AdMediationSdk::Fault::ClosedBeforeFinished;
        }
        panel.AdButton()->InvokePress();
        Sdk().WaitUntilIdle();
        // The video runs on real seconds, which Seconds does not stand in for, so they are moved
        // by hand, with the SDK idle before and after.
        ads.RealSeconds += 6.0;
        Frames(2);
        Sdk().WaitUntilIdle();
        Seconds(1.0f);
    }
    static AdMediationSdk& Sdk() { return Testing::RewardedVideoStage::Sdk(); }
    static int Rest() { return GameSession::Current()->ArmyRest; }

    Testing::RewardedVideoStage ads;
};

TEST_F(ArmyRestTest, TheRestingLayoutPricesTenStarsATurnAndTheReadyLayoutHasNoButton) {
    struct Case {
        int rest;
        int price;  // -1: the ready layout
    };
    // A rest of 0 or below gives the ready layout. For the largest int, ten stars a turn would
    // overflow, and the price stays at the largest int instead.
    const Case cases[] = {{6, 60}, {1, 10}, {0, -1}, {-2, -1}, {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest);
        ArmyRest& panel = Panel(c.rest);
        if (c.price < 0) {
            EXPECT_EQ(panel.StarsButton(), nullptr);
            EXPECT_EQ(panel.Counter(), nullptr);
            ASSERT_NE(panel.ReadyLabel(), nullptr);
            EXPECT_EQ(TextAt("ArmyRest/Ready"), "The army is ready for battle!");
        } else {
            EXPECT_EQ(panel.ReadyLabel(), nullptr);
            ASSERT_NE(panel.StarsButton(), nullptr);
            EXPECT_EQ(panel.StarsButton()->Cost(), c.price);
            EXPECT_EQ(panel.StarsButton()->CurrentResource(), DialogButton::Resource::Stars);
            EXPECT_EQ(panel.Counter()->Counter()->Text(), std::to_string(c.rest));
            // Without a video the stars button stands alone in the middle.
            EXPECT_EQ(panel.AdButton(), nullptr);
            EXPECT_EQ(panel.StarsButton()->transform().LocalPosition(), (platform::Vector3{0, -161, 0}));
        }
        // Removed at once, so that the paths in the next round find the new panel and not this
        // one.
        platform::DestroyImmediate(&panel.Object());
    }
}

TEST_F(ArmyRestTest, BuyingOffInManagementTakesTheStarsOnceAndTurnsThePanelReadyInPlace) {
    ArmyRest& panel = Panel(3);
    TapObject("ArmyRest/StarsRestore");
    // Tapped again while it flips out, the button takes nothing more.
    TapObject("ArmyRest/StarsRestore");
    EXPECT_EQ(Rest(), 0);
    EXPECT_EQ(Player::RealPlayer().StarCoins(), 70);
    EXPECT_EQ(Played(Audio::ArmyRestoreSfx), 1);
    Seconds(1.5f);
    EXPECT_FALSE(Exists("ArmyRest/Counter"));
    EXPECT_FALSE(Exists("ArmyRest/StarsRestore"));
    EXPECT_TRUE(ActiveAt("ArmyRest/Ready"));
    // Full scale shows that the label's entrance has ended, not just that the label exists.
    EXPECT_EQ(panel.ReadyLabel()->transform().LocalScale(), (platform::Vector3{1, 1, 1}));
}

TEST_F(ArmyRestTest, TooFewStarsChangeNothing) {
    // Three turns cost 30, so 20 stars are not enough. OnClose is set to show that a refused
    // payment does not close the panel either.
    Player::RealPlayer().SetStarCoins(20);
    ArmyRest& panel = Panel(3);
    bool closed = false;
    panel.OnClose = [&closed] { closed = true; };
    panel.StarsButton()->InvokePress();
    Seconds(1.5f);
    EXPECT_EQ(Rest(), 3);
    EXPECT_EQ(Player::RealPlayer().StarCoins(), 20);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(Exists("ArmyRest/Counter"));
}

TEST_F(ArmyRestTest, BuyingOffBeforeAnAttackRunsOnCloseOnceThePanelHasLeft) {
    ArmyRest& panel = Panel(2);
    int closed = 0;
    panel.OnClose = [&closed] { ++closed; };
    panel.StarsButton()->InvokePress();
    // The callback waits for the panel's exit, so right after the press it has not run. Counting
    // the calls, not just noting one, would reveal a second.
    EXPECT_EQ(closed, 0);
    Seconds(1.5f);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Exists("ArmyRest"));
    EXPECT_EQ(Player::RealPlayer().StarCoins(), 80);
}

TEST_F(ArmyRestTest, AWatchedVideoRestoresForNoStarsAndAnUnfinishedOneChangesNothing) {
    VideoReady();
    ArmyRest& panel = Panel(4);
    ASSERT_NE(panel.AdButton(), nullptr);
    // With a video on offer the two buttons stand 155 to either side of the middle, where the
    // stars button is alone otherwise.
    EXPECT_EQ(panel.StarsButton()->transform().LocalPosition(), (platform::Vector3{-155, -161, 0}));
    EXPECT_EQ(panel.AdButton()->transform().LocalPosition(), (platform::Vector3{155, -161, 0}));
    Watch(panel, false);
    EXPECT_EQ(Rest(), 4);
    // The video button has to survive an unfinished video, as the next call presses it again.
    ASSERT_NE(panel.AdButton(), nullptr);
    Watch(panel, true);
    EXPECT_EQ(Rest(), 0);
    EXPECT_EQ(Player::RealPlayer().StarCoins(), 100);
    EXPECT_TRUE(Exists("ArmyRest/Ready"));
    EXPECT_FALSE(Exists("ArmyRest/AdsRestore"));
}

TEST_F(ArmyRestTest, TheHintsShowUntilClosedOnceAndNeverAgain) {
    Player::RealPlayer().SetArmyHints(true);
    ArmyRest& first = Panel(0);
    ASSERT_NE(first.Hints(), nullptr);
    EXPECT_EQ(first.Hints()->Current()->Text(), "1. " + LangLibrary::GetText("Army.Hint1"));
    first.Hints()->CloseButton()->InvokePress();
    Seconds(1.0f);
    // The closing is kept in the Player, not in the panel, which is why a new panel opens without
    // hints.
    EXPECT_FALSE(Player::RealPlayer().ArmyHints());
    EXPECT_EQ(first.Hints(), nullptr);
    platform::DestroyImmediate(&first.Object());
    EXPECT_EQ(Panel(0).Hints(), nullptr);
}

TEST_F(ArmyRestTest, LeavingWithHintsEndsOnTheHintBox) {
    Player::RealPlayer().SetArmyHints(true);
    ArmyRest& panel = Panel(5);
    bool done = false;
    // With hints open, the callback must wait for the hint box: not yet run after 0.3 s, but run
    // by 1.8 s, with the panel gone.
    panel.AnimateOut(0, [&done] { done = true; });
    Seconds(0.3f);
    EXPECT_FALSE(done);
    Seconds(1.5f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(Exists("ArmyRest"));
}

}  // namespace
}  // namespace Alpha::test
