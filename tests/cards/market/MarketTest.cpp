/*
 * Runs the whole black market dialog: its tabs, bundles, video offers, waiting and alert pages,
 * and the ways it closes. Open() shows a market and records its closing result in answer; the
 * fixture's host object stands for the surrounding game and notes splashes, hidden buttons and the
 * raised stars counter. Presses act at once, but page changes and closing are animated, so most
 * tests let simulated time run before they look at the page. Flags on host must be set before
 * Open(), because the offers are built along with the market.
 */
#include "cards/market/BlackMarketDialog.hpp"

#include "cards/market/BlackMarketCardsPage.hpp"
#include "cards/market/BlackMarketBundlesPage.hpp"
#include "cards/market/CardsBundleOffer.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/errors.hpp"
#include "screens/shell/DialogButton.hpp"
#include "tests/cards/CardsTestSupport.hpp"
#include "ui/controls/KSlicedButton.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <string>

namespace Alpha::test {
namespace {

class MarketTest : public CardsFixture {
protected:
    BlackMarketDialog& Open(BlackMarketTab tab) {
        BlackMarketDialog& market = BlackMarketDialog::Create(tab);
        market.OnCloseHandler.Add([this](DialogResult result) { answer = result; });
        // The handler is attached before the market is shown, so a close at any later moment
        // reaches answer.
        Show(market);
        Seconds(2.0f);
        return market;
    }
    // Takes the bundle number from 1 while the page counts items from 0. The cast result is
    // dereferenced unchecked, so the item must be a bundle; with a video tile on the page the
    // numbering may not hold.
    CardsBundleOffer& Bundle(BlackMarketDialog& market, int number) {
        return *dynamic_cast<CardsBundleOffer*>(market.Cards()->Item(number - 1));
    }
    bool Touch() const { return SceneController::Instance()->TouchEnabled(); }

    std::optional<DialogResult> answer;
};

TEST_F(MarketTest, TheFourBundlesAlternateTheirColoursAndReadTheirPacksAndPrices) {
    BlackMarketDialog& market = Open(BlackMarketTab::Cards);
    // The counters show cards, ten to a pack: bundle 1 reads 10 and adds 1 pack, bundle 4 reads
    // 150 and adds 15.
    const char* counters[] = {"10", "30", "60", "150"};
    const int prices[] = {200, 560, 1000, 2000};
    // An ASSERT, because the loop below would dereference items that do not exist if the page were
    // shorter.
    ASSERT_EQ(market.Cards()->ItemsCount(), 4) << "no rewarded video in the fixture";
    for (int number = 1; number <= 4; ++number) {
        CardsBundleOffer& bundle = Bundle(market, number);
        EXPECT_EQ(bundle.Counter()->Text(), counters[number - 1]);
        EXPECT_EQ(bundle.Button()->Cost(), prices[number - 1]);
    }
    // 740 is four times 185, the bundle height also used in GameOfferTest.
    EXPECT_FLOAT_EQ(market.Cards()->Size().y, 740);
    // Bundle numbers end at 4, and the factory throws on 5 instead of making an empty tile.
    EXPECT_THROW(market.Cards()->CardsBundleOffersFab(5, {}), platform::OverflowError);
}

TEST_F(MarketTest, OpeningOnTheCardsTabHangsItsTabLower) {
    BlackMarketDialog& market = Open(BlackMarketTab::Cards);
    EXPECT_EQ(market.CurrentPage(), BlackMarketPages::Cards);
    const float cards = market.CardsTab()->transform().LocalPosition().y;
    const float tyrants = market.TyrantsTab()->transform().LocalPosition().y;
    // Heights grow upwards here, so a positive difference means that the selected Cards tab hangs
    // 14 units below the other one.
    EXPECT_NEAR(tyrants - cards, 14, 0.01f);
    EXPECT_GT(market.CardsTab()->transform().LocalPosition().x, 0);
}

TEST_F(MarketTest, TabsSwitchPagesAndTheSelectedOneDoesNothing) {
    BlackMarketDialog& market = Open(BlackMarketTab::Tyrants);
    EXPECT_EQ(market.CurrentPage(), BlackMarketPages::Goods);
    market.TyrantsTab()->InvokePress();
    // Read without any wait: pressing the selected tab must not even begin a switch.
    EXPECT_EQ(market.CurrentPage(), BlackMarketPages::Goods);
    market.CardsTab()->InvokePress();
    Seconds(2.0f);
    EXPECT_EQ(market.SelectedTab(), BlackMarketTab::Cards);
    EXPECT_TRUE(Touch());
    EXPECT_NEAR(market.DisplayedHeight(), market.Size().y, 1.0f) << "the drawn height eased there";
    market.TyrantsTab()->InvokePress();
    Seconds(2.0f);
    // The Tyrants tab shows the page called Goods; the tab and the page have separate enums.
    EXPECT_EQ(market.CurrentPage(), BlackMarketPages::Goods);
    EXPECT_TRUE(Touch()) << "an empty page shows at once and gives touch back";
}

TEST_F(MarketTest, BuyingTheDearestBundleSpendsTheStarsAddsFifteenPacksAndOpensTheSplash) {
    // Exactly the price of bundle 4, so a balance equal to the cost must be enough and leave zero.
    Player::RealPlayer().SetStarCoins(2000);
    BlackMarketDialog& market = Open(BlackMarketTab::Cards);
    Bundle(market, 4).Button()->InvokePress();
    EXPECT_EQ(Player::RealPlayer().StarCoins(), 0);
    EXPECT_EQ(Player::RealPlayer().CardPacks(), 15);
    EXPECT_EQ(answer, DialogResult::Positive);
    // Stars, packs and answer change within the press, while the splash waits for the closing
    // animation to finish.
    EXPECT_EQ(host.splashes, 0) << "not before the market is gone";
    Seconds(2.0f);
    EXPECT_EQ(BlackMarketDialog::Instance(), nullptr);
    EXPECT_EQ(host.splashes, 1);
    EXPECT_TRUE(AnalyticsEvents().empty()) << "a purchase closes without the nothing-bought event";
}

TEST_F(MarketTest, ABundleBoughtOutsideAGameKeepsItsPacksForTheNextOne) {
    // Set before the purchase, so the market closes with no game to show a splash in. The pack
    // stays on the player's balance.
    host.inGame = false;
    BlackMarketDialog& market = Open(BlackMarketTab::Cards);
    Bundle(market, 1).Button()->InvokePress();
    Seconds(2.0f);
    EXPECT_EQ(Player::RealPlayer().CardPacks(), 1);
    EXPECT_EQ(host.splashes, 0);
    EXPECT_EQ(BlackMarketDialog::Instance(), nullptr);
}

TEST_F(MarketTest, TooFewStarsChargeNothingAndTurnToTheTyrantsPage) {
    // One star below the 200 that bundle 1 costs.
    Player::RealPlayer().SetStarCoins(199);
    BlackMarketDialog& market = Open(BlackMarketTab::Cards);
    Bundle(market, 1).Button()->InvokePress();
    Seconds(2.0f);
    EXPECT_EQ(Player::RealPlayer().StarCoins(), 199);
    EXPECT_EQ(Player::RealPlayer().CardPacks(), 0);
    // The failed purchase keeps the dialog open and moves it to the other page, so answer stays
    // empty.
    EXPECT_EQ(market.CurrentPage(), BlackMarketPages::Goods);
    EXPECT_FALSE(answer.has_value());
}

// The waiting and alert pages write their one text unwrapped across the dialog's page.
TEST_F(MarketTest, TheWaitingAndAlertTextsFitTheirPage) {
    BlackMarketDialog& market = Open(BlackMarketTab::Tyrants);
    // Pairs each page with the name of its scene object, because the two differ: the Alert page is
    // found as BlackMarketAlertPage.
    for (const auto& [page, path] : {std::pair{BlackMarketPages::Waiting, "Waiting"},
                                     std::pair{BlackMarketPages::Alert, "BlackMarketAlertPage"}}) {
        SCOPED_TRACE(path);
        market.SwitchTo(page);
        Seconds(1.5f);
        const std::string at = std::string("modalCamera/BlackMarketDialog/") + path;
        const float width = Get(at).GetComponent<KGUI>()->Size().x;
        KText* text = Get(at + "/Test").GetComponent<KText>();
        ASSERT_NE(text, nullptr);
        // Leaves at least 40 units of the page's width free in total. A longer text would run over
        // the edge, as it is not wrapped.
        EXPECT_LE(text->Size().x, width - 40.0f) << text->Text();
    }
}

TEST_F(MarketTest, TheBackKeyByPage) {
    BlackMarketDialog& market = Open(BlackMarketTab::Cards);
    // One market goes through three pages in turn, since the back key means something else on
    // each: ignored on Waiting, a step back on Alert, a close on Cards.
    market.SwitchTo(BlackMarketPages::Waiting);
    Seconds(1.5f);
    BackKey();
    Seconds(1.0f);
    EXPECT_EQ(market.CurrentPage(), BlackMarketPages::Waiting) << "ignored while waiting";
    // Touch stays off for as long as the Waiting page is up, so neither taps nor the back key can
    // interrupt a pending offer.
    EXPECT_FALSE(Touch());

    market.SwitchTo(BlackMarketPages::Alert);
    Seconds(1.5f);
    BackKey();
    Seconds(2.0f);
    EXPECT_EQ(market.CurrentPage(), BlackMarketPages::Cards) << "the alert goes back to the offers";
    EXPECT_FALSE(answer.has_value());

    BackKey();
    Seconds(1.5f);
    EXPECT_EQ(answer, DialogResult::Cancel);
}

TEST_F(MarketTest, TheCloseButtonSaysNothingWasBought) {
    BlackMarketDialog& market = Open(BlackMarketTab::Tyrants);
    market.CloseButton()->InvokePress();
    Seconds(1.5f);
    EXPECT_EQ(answer, DialogResult::Cancel);
    // Compares the full event list, so closing without a purchase must log this one event and
    // nothing else.
    EXPECT_EQ(AnalyticsEvents(), std::vector<std::string>{"StoreDialog:Result:Nothing"});
}

TEST_F(MarketTest, TheStarsCounterIsRaisedOverTheMarketOnlyWhileItIsOnScreen) {
    BlackMarketDialog& market = Open(BlackMarketTab::Cards);
    EXPECT_TRUE(host.starsRaised);
    market.InvokeClosing(DialogResult::Cancel);
    // No time passes between the close and this check, so lowering the counter only at the end of
    // the animation would fail here.
    EXPECT_FALSE(host.starsRaised) << "lowered as the market leaves, before the modal camera goes idle";
    Seconds(1.5f);
    EXPECT_FALSE(host.starsRaised);
}

TEST_F(MarketTest, AWatchedVideoLeavesBothPagesAndRecordsTheTurn) {
    BlackMarketDialog& market = Open(BlackMarketTab::Cards);
    GameSession::Current()->SetTurns(7);
    // The fixture offers no video by default, so one tile is added to each page by hand. Accepting
    // the one on Cards must remove both.
    GameOffer& onGoods = market.Goods()->CreateRewardedVideoOffer(platform::Vector2{560, 130});
    market.Goods()->AddOffer(onGoods);
    GameOffer& onCards = market.Cards()->CreateRewardedVideoOffer(platform::Vector2{560, 130});
    market.Cards()->AddOffer(onCards);
    // Stands in for the press on the tile: the offer announces itself, the market turns to
    // Waiting, and the result is delivered later.
    onCards.OnBeforeAccepting();
    Seconds(1.5f);
    EXPECT_EQ(market.CurrentPage(), BlackMarketPages::Waiting);
    onCards.OnOfferResult(GameOfferResultCode::Accepted);
    Seconds(2.0f);
    EXPECT_EQ(GameSession::Current()->Money(), 10'000'000 + 100'000);
    // The turn recorded is the session's current one, set to 7 above.
    EXPECT_EQ(host.lastVungleTurn, 7);
    EXPECT_EQ(host.hiddenButtons, 1);
    EXPECT_EQ(market.Goods()->ItemsCount(), 0);
    // Back to the four bundles, which shows that only the video tile was removed.
    EXPECT_EQ(market.Cards()->ItemsCount(), 4);
    EXPECT_EQ(market.CurrentPage(), BlackMarketPages::Cards);
}

TEST_F(MarketTest, AVideoNotWatchedEndsOnTheAlertPage) {
    BlackMarketDialog& market = Open(BlackMarketTab::Tyrants);
    GameOffer& video = market.Goods()->CreateRewardedVideoOffer();
    market.Goods()->AddOffer(video);
    video.OnBeforeAccepting();
    Seconds(1.5f);
    video.OnOfferResult(GameOfferResultCode::Rejected);
    Seconds(1.5f);
    EXPECT_EQ(market.CurrentPage(), BlackMarketPages::Alert);
    EXPECT_EQ(GameSession::Current()->Money(), 10'000'000);
    // A rejected video keeps its tile on the page, so the player can try again.
    EXPECT_EQ(market.Goods()->ItemsCount(), 1);
}

TEST_F(MarketTest, TheVideoTileIsOfferedOnBothPagesOnlyWhenTheRootAllowsIt) {
    host.videoOffered = true;
    BlackMarketDialog& market = Open(BlackMarketTab::Cards);
    EXPECT_EQ(market.Goods()->ItemsCount(), 1);
    EXPECT_EQ(market.Cards()->ItemsCount(), 5);
    // The 740 units of the bundles plus 130 for the video tile.
    EXPECT_FLOAT_EQ(market.Cards()->Size().y, 870);
    market.InvokeClosing(DialogResult::Cancel);
    Seconds(1.5f);
    // Changed between the two markets: videoOffered is still true, so being outside a game is
    // enough to hide the tile.
    host.inGame = false;
    BlackMarketDialog& menu = Open(BlackMarketTab::Cards);
    EXPECT_EQ(menu.Goods()->ItemsCount(), 0) << "no video outside a game";
    EXPECT_EQ(menu.Cards()->ItemsCount(), 4);
}

TEST_F(MarketTest, TheTallestPageStandsCentredWithItsTabsAndKeepsThemOnThePhoneScreen) {
    // The video tile is what makes this the tallest page, 870 units instead of 740.
    host.videoOffered = true;
    BlackMarketDialog& market = Open(BlackMarketTab::Cards);
    const KSlicedSprite& panel = *market.Panel();
    // Positions are taken at the centre of a control, so half the height is added for the panel's
    // top edge and subtracted below for the tab's bottom edge.
    const float panelTop = panel.transform().Position().y + panel.Size().y * 0.5f;
    const KSlicedButton& selected = *market.CardsTab();
    const float tabsBottom = selected.transform().Position().y - selected.Size().y * 0.5f;
    // The panel and the tab hanging from it are centred as one block; centring the panel alone
    // would push the tab downwards.
    EXPECT_NEAR((panelTop + tabsBottom) * 0.5f, Help::ScreenCenter().y, 1.0f);
    // Centred within a unit, the tallest page may let its tab's rim reach that unit past the
    // lower edge.
    EXPECT_GE(tabsBottom, Help::TargetScreenZero().y - 1.0f);
}

TEST_F(MarketTest, LoadingWithoutATabIsRefused) {
    // Adds the component directly, without Create(), so no tab was ever chosen when Load() runs.
    BlackMarketDialog& market = platform::SceneObject::Create("Bare").AddComponent<BlackMarketDialog>();
    EXPECT_THROW(market.Load(), platform::NotSupportedError);
}

}  // namespace
}  // namespace Alpha::test
