/*
 * Checks the offers as standalone tiles, without the market around them. The handlers append to
 * one list, so the order of the callbacks is tested along with their values. A bundle is bought
 * through its button, while the video offer gets its result directly from the test.
 */
#include "cards/market/CardsBundleOffer.hpp"
#include "cards/market/RewardedVideoOffer.hpp"

#include "game/root/SceneController.hpp"
#include "platform/io/errors.hpp"
#include "screens/shell/DialogButton.hpp"
#include "tests/cards/CardsTestSupport.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace Alpha::test {
namespace {

class GameOfferTest : public CardsFixture {};

TEST_F(GameOfferTest, ACountdownOfThreeReportsTwoOneZeroThenOneTimeout) {
    CardsBundleOffer& offer = CardsBundleOffer::Create({560, 185}, 1, Palette::Red);
    std::vector<int> reports;
    offer.Timer.Add([&](GameOffer&, float seconds) { reports.push_back(static_cast<int>(seconds)); });
    offer.OfferResult.Add([&](GameOffer&, GameOfferResultCode result) {
        // Timeout is stored as -1 and a different result as -2, which cannot be confused with the
        // seconds in the same list.
        reports.push_back(result == GameOfferResultCode::Timeout ? -1 : -2);
    });
    offer.SetOfferTime(3);
    // Runs two seconds past the end, so a repeated timeout would add a second -1.
    Seconds(5.0f);
    EXPECT_EQ(reports, (std::vector<int>{2, 1, 0, -1}));
}

TEST_F(GameOfferTest, ABundleReportsBeforeAcceptingThenAcceptedAndStopsCounting) {
    CardsBundleOffer& offer = CardsBundleOffer::Create({560, 185}, 2, Palette::Red);
    offer.SetOfferTime(100);
    std::vector<std::string> seen;
    offer.BeforeAccepting.Add([&](GameOffer&) {
        seen.push_back("before");
        // Checked inside the handler, since touch is back on by the time the press returns.
        EXPECT_FALSE(SceneController::Instance()->TouchEnabled());
        EXPECT_EQ(Player::RealPlayer().CardPacks(), 0);
    });
    offer.OfferResult.Add([&](GameOffer&, GameOfferResultCode result) {
        seen.push_back(result == GameOfferResultCode::Accepted ? "accepted" : "other");
    });
    offer.Button()->InvokePress();
    EXPECT_EQ(seen, (std::vector<std::string>{"before", "accepted"}));
    EXPECT_EQ(Player::RealPlayer().CardPacks(), 3);
    EXPECT_EQ(Player::RealPlayer().StarCoins(), 10'000 - 560);
    // Acceptance clears the 100 seconds set above, so no timeout can follow a sale.
    EXPECT_FLOAT_EQ(offer.OfferTime(), 0);
    EXPECT_TRUE(SceneController::Instance()->TouchEnabled());
    EXPECT_THROW(offer.Load(), platform::NotSupportedError);
}

TEST_F(GameOfferTest, AWatchedVideoPaysExactlyTheBonus) {
    RewardedVideoOffer& offer = RewardedVideoOffer::Create({560, 130});
    EXPECT_EQ(offer.Text()->Text(), "+100.000");
    offer.OnOfferResult(GameOfferResultCode::Accepted);
    EXPECT_EQ(GameSession::Current()->Money(), 10'000'000 + 100'000);
    // A rejection after the payment neither pays again nor takes the bonus back.
    offer.OnOfferResult(GameOfferResultCode::Rejected);
    EXPECT_EQ(GameSession::Current()->Money(), 10'000'000 + 100'000);
}

}  // namespace
}  // namespace Alpha::test
