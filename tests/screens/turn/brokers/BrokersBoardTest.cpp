/*
 * Drives the brokers' board through a running screen: money accrues by the clock, is collected,
 * tapped for, spent on an upgrade or dropped as a gift. Two times are at work. Wait and
 * LastUsedAgo change the accrual time, while Seconds and Frames run the screen and leave that
 * clock still, so the expected sums are exact. A test therefore moves the clock first and then
 * runs frames before it reads what the board shows. Money and stars that have been earned but have
 * not landed count as in flight, and several tests check that they are paid exactly once.
 */
#include "screens/turn/brokers/BrokersBoard.hpp"

#include "platform/engine/destroy.hpp"
#include "screens/shell/DialogButton.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/TutorialControl.hpp"
#include "screens/turn/brokers/BrokersBoardDialog.hpp"
#include "screens/turn/brokers/BrokerPresent.hpp"
#include "screens/turn/brokers/BrokersPile.hpp"
#include "tests/screens/turn/brokers/BrokersTestSupport.hpp"
#include "ui/controls/KSlicedButton.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Alpha::test {
namespace {

class BrokersBoardTest : public BrokersFixture {
protected:
    // The upgrade dialog the board queued, once it is open.
    static BrokersBoardDialog* OpenDialog() {
        // The cast gives null when no dialog is open or another kind is on top, so tests assert
        // the result before using it. Frames must run after OnUpgrade, since the dialog is queued
        // first.
        return dynamic_cast<BrokersBoardDialog*>(DialogsPool::Current()->CurrentDialog());
    }
};

TEST_F(BrokersBoardTest, AFreshProfileOpensAtTheFirstLevelWithNothingAccrued) {
    BrokersBoard& board = Open();
    EXPECT_EQ(GameSession::Current()->State, GameSession::States::BrokersBoard);
    EXPECT_EQ(TextAt("BrokersBoard/LevelBack/Level"), "1");
    // Thousands are grouped with a dot, so 300.000 is three hundred thousand.
    EXPECT_EQ(TextAt("BrokersBoard/Stats"), "Income: 15/sec\nCapacity: 300.000");
    EXPECT_EQ(TextAt("BrokersBoard/CollectButton"), "0");
    EXPECT_EQ(TextAt("BrokersBoard/CollectButton/CollectBack/Collect"), "Collect");
    // One pack lies on the table even at zero income, because the pile never shows fewer than one.
    EXPECT_EQ(board.Pile().Count(), 1);
    EXPECT_FALSE(Exists("BrokersBoard/BarBack/MaxBack"));
    EXPECT_TRUE(ActiveAt("BrokersBoard/BarBack/bn0"));
    // Opening stamps the last use of a fresh profile with the present moment, so accrual starts
    // here and not from an unset date.
    EXPECT_EQ(Player::RealPlayer().BrokerLastUse().Ticks(), clock.UtcNowTicks());
    EXPECT_EQ(Played("Audio/SFX/ui_money_increase"), 1);
}

TEST_F(BrokersBoardTest, AFullBoardShowsMaxAndAPulsingStrokeUntilCollected) {
    // 20,000 s at 15 a second is 300,000, exactly the first level's capacity, so the board is full
    // from its first reading.
    LastUsedAgo(20'000);
    BrokersBoard& board = Open();
    EXPECT_EQ(board.Income(), 300'000);
    EXPECT_EQ(TextAt("BrokersBoard/CollectButton"), "300.000");
    EXPECT_EQ(board.Pile().Count(), BrokersLedger::PILE_SIZE);
    EXPECT_EQ(TextAt("BrokersBoard/BarBack/MaxBack/Max"), "MAX");
    ASSERT_NE(board.CollectStroke(), nullptr);
    // A full bar has no banknotes left to show as still to come; the first one is active again
    // after collecting.
    for (int i = 0; i < BrokersPile::BANKNOTES; ++i) {
        EXPECT_FALSE(ActiveAt("BrokersBoard/BarBack/bn" + std::to_string(i))) << i;
    }
    // Once a second the stroke brightens for 0.8 s, then fades in 0.2 s.
    float brightest = 0;
    float darkest = 1;
    // The extremes are gathered over many frames, so the check does not depend on where in its
    // pulse the stroke is when the loop starts.
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        brightest = std::max(brightest, board.CollectStroke()->Color().a);
        darkest = std::min(darkest, board.CollectStroke()->Color().a);
    }
    EXPECT_GT(brightest, 0.9f);
    EXPECT_LT(darkest, 0.1f);

    board.OnCollect();
    Seconds(0.5f);
    EXPECT_EQ(board.CollectStroke(), nullptr);
    EXPECT_FALSE(Exists("BrokersBoard/BarBack/MaxBack"));
    EXPECT_TRUE(ActiveAt("BrokersBoard/BarBack/bn0"));
}

TEST_F(BrokersBoardTest, CollectingEmptiesThePileAndPaysOnTheFirstBanknote) {
    BrokersBoard& board = Open();
    Wait(10'000);
    // The clock has moved, but the board takes up the new income only as frames run. 10,000 s at
    // 15 gives 150,000, half the capacity, hence 20 of the 40 packs.
    Seconds(1.0f);
    ASSERT_EQ(board.Income(), 150'000);
    EXPECT_EQ(board.Pile().Count(), 20);
    const int before = Money();

    board.OnCollect();
    EXPECT_EQ(board.Pile().Count(), 1);
    EXPECT_EQ(TextAt("BrokersBoard/CollectButton"), "0");
    // The profile is emptied at once while the session's money stays as it was. Between the two
    // the sum exists only as money in flight, so nothing may drop the board's count of it.
    EXPECT_EQ(Player::RealPlayer().BrokerIncome(), 0);
    EXPECT_EQ(Money(), before);
    EXPECT_EQ(board.MoneyInFlight(), 150'000);
    EXPECT_EQ(Played("Audio/SFX/ui_buy"), 1);
    ASSERT_TRUE(FramesUntil([&] { return Money() != before; }, 120));
    EXPECT_EQ(Money(), before + 150'000);
    EXPECT_EQ(board.MoneyInFlight(), 0);
    // The remaining banknotes land during this time. The whole sum came with the first one, so
    // they must add nothing.
    Seconds(1.5f);
    EXPECT_EQ(Money(), before + 150'000);
}

TEST_F(BrokersBoardTest, CollectingNothingDoesNothing) {
    BrokersBoard& board = Open();
    const std::int64_t lastUse = Player::RealPlayer().BrokerLastUse().Ticks();
    // By the clock 5 s are worth 75, but no frame has run, so the board still holds zero.
    // Collecting must then leave the last use alone, or those seconds would be lost to the player.
    Wait(5);
    board.OnCollect();
    EXPECT_EQ(Played("Audio/SFX/ui_buy"), 0);
    EXPECT_FALSE(Exists("m0"));
    EXPECT_EQ(Player::RealPlayer().BrokerLastUse().Ticks(), lastUse);
}

TEST_F(BrokersBoardTest, ATapOnTheBrokersPaysASecondsIncomeWhenItsMoneyArrives) {
    BrokersBoard& board = Open();
    const int before = Money();
    const int taps = board.TapsUntilGift();
    TapObject("BrokersBoard/Art");
    EXPECT_EQ(Played("Audio/SFX/click_shop"), 1);
    EXPECT_EQ(board.TapsUntilGift(), taps - 1);
    // A tap is worth one second at the current level, 15 at the first, and goes through the same
    // in-flight count as a collection.
    EXPECT_EQ(board.MoneyInFlight(), 15);
    ASSERT_TRUE(FramesUntil([&] { return Money() != before; }, 120));
    EXPECT_EQ(Money(), before + 15);
    Seconds(1.0f);
    // The tap makes the picture bounce; it has to settle back at its full size and not drift with
    // repeated taps.
    EXPECT_FLOAT_EQ(board.Art()->Scale().x, 1.0f);
}

TEST_F(BrokersBoardTest, MoneyOnItsWayIsSavedAndAddedBackOnRestore) {
    LastUsedAgo(1'000);
    BrokersBoard& board = Open();
    // No frame runs from here until the money is checked, so the first board's banknotes cannot
    // land and blur the restored sum.
    board.OnCollect();
    GameSession& session = *GameSession::Current();
    board.SaveState(session);
    const SerializableValue* saved = session.StateValues.Find(BrokersBoard::MoneyKey);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->As<std::int32_t>(), 15'000);

    // A round sum stands in the session before the restore, which makes the 15,000 added from the
    // saved value plain to see.
    GameSession::Current()->SetMoney(1'000);
    BrokersBoard& restored =
        platform::SceneObject::Create(BrokersBoard::ObjectName).AddComponent<BrokersBoard>();
    restored.LoadState(session);
    EXPECT_EQ(Money(), 1'000 + 15'000);
    // The restore only adds the money back; the board builds itself before its first frame.
    Frames(1);
    EXPECT_TRUE(restored.IsLoaded());
    EXPECT_EQ(restored.Pile().Count(), 1);
}

TEST_F(BrokersBoardTest, MoneyInFlightIsPaidWhenTheBoardGoesFirst) {
    LastUsedAgo(100);
    BrokersBoard& board = Open();
    const int before = Money();
    board.OnCollect();
    TapObject("BrokersBoard/Art");
    // Both sums are still flying: 100 s at 15 is 1,500, and the tap adds 15. Destroying the board
    // has to settle them, as no banknote will arrive to do it.
    platform::Destroy(&board.Object());
    Frames(1);
    EXPECT_EQ(Money(), before + 1'500 + 15);
    // A late arrival would pay a second time within these two seconds.
    Seconds(2.0f);
    EXPECT_EQ(Money(), before + 1'500 + 15);
}

TEST_F(BrokersBoardTest, AnUpgradeKeepsTheAccruedMoneyAndGrowsAtTheNewRate) {
    Player::RealPlayer().SetBrokerIncome(200'000);
    // Stamping the last use as now keeps any accrual from being added to the stored 200,000.
    LastUsedAgo(0);
    BrokersBoard& board = Open();
    EXPECT_EQ(board.Income(), 200'000);
    board.OnUpgrade();
    Seconds(1.0f);
    BrokersBoardDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    const int before = Money();
    dialog->UpgradeButton()->InvokePress();
    Seconds(1.0f);
    EXPECT_EQ(Money(), before - 2'500'000);
    EXPECT_EQ(board.CurrentLevel(), 1);
    EXPECT_EQ(TextAt("BrokersBoard/LevelBack/Level"), "2");
    EXPECT_EQ(TextAt("BrokersBoard/Stats"), "Income: 25/sec\nCapacity: 400.000");
    // Four seconds at the second level's 25 add 100. The old rate would have given 60.
    Wait(4);
    Seconds(1.0f);
    EXPECT_EQ(board.Income(), 200'100);
    EXPECT_EQ(board.Pile().Count(), 20);
}

TEST_F(BrokersBoardTest, AnUpgradeThinsAFullPileToTheNewCapacity) {
    LastUsedAgo(20'000);
    BrokersBoard& board = Open();
    ASSERT_EQ(board.Pile().Count(), 40);
    Player::RealPlayer().SetBrokerLevel(0);
    board.OnUpgrade();
    Seconds(1.0f);
    ASSERT_NE(OpenDialog(), nullptr);
    OpenDialog()->UpgradeButton()->InvokePress();
    Seconds(1.0f);
    // The 300,000 is kept but measured against the new capacity of 400,000: 300,000 * 40 / 400,000
    // = 30 packs. The board is no longer full, so the sign and the stroke go too.
    EXPECT_EQ(board.Pile().Count(), 30);
    EXPECT_EQ(board.CollectStroke(), nullptr);
    EXPECT_FALSE(Exists("BrokersBoard/BarBack/MaxBack"));
}

TEST_F(BrokersBoardTest, TheBackKeyIsIgnoredWhileTheBoardAnimatesIn) {
    // Built by hand because Open waits 1.5 s, by which time the board has already unlocked.
    BrokersBoard& board = platform::SceneObject::Create(BrokersBoard::ObjectName).AddComponent<BrokersBoard>();
    board.Load();
    Frames(2);
    EXPECT_TRUE(board.IsLocked);
    EXPECT_FALSE(board.OnBackButtonPressed());
    BackKey();
    EXPECT_TRUE(Exists("BrokersBoard"));
    Seconds(1.5f);
    EXPECT_FALSE(board.IsLocked);
    EXPECT_TRUE(board.OnBackButtonPressed());
}

TEST_F(BrokersBoardTest, TheFirstOpeningShowsTheBrokersTutorialOnce) {
    // The fixture switches this lesson off for the other tests, so it is switched on again before
    // opening.
    Player::RealPlayer().SetBrokersBoardTutorialEnabled(true);
    Open();
    EXPECT_FALSE(Player::RealPlayer().BrokersBoardTutorialEnabled());
    ASSERT_NE(TutorialControl::Current(), nullptr);
    EXPECT_TRUE(Exists(TutorialControl::ObjectName));
}

TEST_F(BrokersBoardTest, AGiftFallsAfterItsTapsAndPaysTwoOrThreeStars) {
    for (const bool high : {false, true}) {
        // Set before the board opens, because the number of taps to the gift is already drawn when
        // Open returns. The low end gives TAPS_MIN and two stars, the high end TAPS_MAX and three.
        Help::SetRandom(std::make_unique<EdgeRandom>(high));
        Player::RealPlayer().SetStarCoins(10);
        BrokersBoard& board = Open();
        const int taps = board.TapsUntilGift();
        EXPECT_EQ(taps, high ? BrokersBoard::TAPS_MAX : BrokersBoard::TAPS_MIN);
        for (int i = 0; i < taps; ++i) {
            board.OnArtTapped({320, 568});
            // After taps 100, 200 and so on the screen runs for 1.2 s, so that the money of
            // earlier taps can land instead of piling up over the whole loop.
            if (i % 100 == 99) {
                Seconds(1.2f);
            }
            // Checked after every tap: the gift must be missing up to the last one and present
            // right after it.
            ASSERT_EQ(Exists(BrokerPresent::ObjectName), i == taps - 1) << i;
        }
        // It falls from above the screen.
        Seconds(3.0f);
        TapObject("Gift/Box");
        EXPECT_FALSE(ActiveAt("Gift/Box"));
        // The tap only sends the stars off. The coins rise from 10 to 12 or 13 by the time the
        // gift object is gone.
        EXPECT_EQ(Player::RealPlayer().StarCoins(), 10);
        ASSERT_TRUE(FramesUntil([this] { return !Exists(BrokerPresent::ObjectName); }, 120));
        EXPECT_EQ(Player::RealPlayer().StarCoins(), high ? 13 : 12);
        platform::Destroy(&board.Object());
        Seconds(2.0f);
    }
}

TEST_F(BrokersBoardTest, AnUntappedGiftIsDestroyedBelowTheScreenWithoutPaying) {
    Player::RealPlayer().SetStarCoins(10);
    platform::SceneObject::Create(BrokerPresent::ObjectName).AddComponent<BrokerPresent>();
    Frames(2);
    EXPECT_GT(WorldOf(Get("Gift")).y, 1'000.0f);
    // The gift must remove itself when it is missed, or untapped ones would gather below the
    // screen. The frame limit turns an endless fall into a failure.
    ASSERT_TRUE(FramesUntil([this] { return !Exists(BrokerPresent::ObjectName); }, 1'200));
    EXPECT_EQ(Player::RealPlayer().StarCoins(), 10);
}

TEST_F(BrokersBoardTest, AGiftTappedBeforeASceneTeardownStillPays) {
    Player::RealPlayer().SetStarCoins(10);
    Help::SetRandom(std::make_unique<EdgeRandom>(true));
    auto& gift = platform::SceneObject::Create(BrokerPresent::ObjectName).AddComponent<BrokerPresent>();
    Seconds(3.0f);
    TapObject("Gift/Box");
    EXPECT_EQ(gift.StarsInFlight(), 3);
    platform::Destroy(&gift.Object());
    Frames(1);
    EXPECT_EQ(Player::RealPlayer().StarCoins(), 13);
    // The stars were settled when the gift was destroyed, so nothing may arrive later and pay them
    // again.
    Seconds(2.0f);
    EXPECT_EQ(Player::RealPlayer().StarCoins(), 13);
}

}  // namespace
}  // namespace Alpha::test
