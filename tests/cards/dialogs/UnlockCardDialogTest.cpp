/*
 * Drives the unlock-card dialog through its buttons and the back key, then reads the outcome from
 * the closing result, the card count, the balances and the logged events. Open() shows a dialog
 * whose close handler writes into answer, so an empty answer means no close has been reported yet.
 * Simulated time must run before a press, so that the opening is over, and again before the
 * closing events are compared.
 */
#include "cards/dialogs/UnlockCardDialog.hpp"

#include "cards/dialogs/UnlockCardControl.hpp"
#include "cards/market/BlackMarketDialog.hpp"
#include "core/world/Region.hpp"
#include "core/world/World.hpp"
#include "screens/shell/DialogButton.hpp"
#include "tests/cards/CardsTestSupport.hpp"
#include "ui/controls/KSlicedButton.hpp"
#include "ui/controls/KSpriteButton.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Alpha::test {
namespace {

class UnlockCardDialogTest : public CardsFixture {
protected:
    UnlockCardDialog& Open() {
        const Faction& faction = *GameSession::Current()->World().Home().Factions[1];
        UnlockCardDialog& dialog = UnlockCardDialog::Create(faction, nullptr, nullptr);
        dialog.OnCloseHandler.Add([this](DialogResult result) { answer = result; });
        Show(dialog);
        Seconds(1.0f);
        return dialog;
    }
    // Keeps this dialog's own events in logged order. The market logs under a StoreDialog prefix,
    // so opening it from the banner does not disturb the comparisons.
    std::vector<std::string> CardEvents() {
        std::vector<std::string> events;
        for (const std::string& event : AnalyticsEvents()) {
            if (event.starts_with("CardsDialog:")) {
                events.push_back(event);
            }
        }
        return events;
    }

    std::optional<DialogResult> answer;
};

TEST_F(UnlockCardDialogTest, APurchaseClosesWithOneCardAndLogsItOnce) {
    UnlockCardDialog& dialog = Open();
    dialog.Page()->CoinsButton()->InvokePress();
    // The result arrives during the press itself, with no simulated time in between; the events
    // are read after a further 1.5 seconds.
    EXPECT_EQ(answer, DialogResult::Positive);
    EXPECT_EQ(dialog.CardsToUnlock, 1);
    EXPECT_EQ(dialog.CachedCardView, dialog.Page()->FaceDownCard());
    EXPECT_EQ(Player::RealPlayer().StarCoins(), 10'000 - 100);
    Seconds(1.5f);
    EXPECT_EQ(CardEvents(), (std::vector<std::string>{"CardsDialog:Result:OpenOne", "CardsDialog:CardsCount=1"}));
}

TEST_F(UnlockCardDialogTest, NinetyNineStarsAndAMoneyShortfallBuyNothing) {
    // One star short of the 100 a purchase charges, so this catches a comparison that is off by
    // one.
    Player::RealPlayer().SetStarCoins(99);
    GameSession::Current()->SetMoney(4'999'999);
    UnlockCardDialog& dialog = Open();
    dialog.Page()->CoinsButton()->InvokePress();
    dialog.Page()->MoneyButton()->InvokePress();
    Seconds(1.0f);
    EXPECT_FALSE(answer.has_value());
    EXPECT_EQ(dialog.CardsToUnlock, 0);
    EXPECT_EQ(Player::RealPlayer().StarCoins(), 99);
    EXPECT_EQ(GameSession::Current()->Money(), 4'999'999);
    EXPECT_TRUE(CardEvents().empty());
}

TEST_F(UnlockCardDialogTest, ClosingLogsNoCardsAndTheBannerOpensTheCardsTabSilently) {
    UnlockCardDialog& dialog = Open();
    dialog.Page()->MoreCards()->InvokePress();
    Seconds(1.5f);
    ASSERT_NE(BlackMarketDialog::Instance(), nullptr);
    EXPECT_EQ(BlackMarketDialog::Instance()->SelectedTab(), BlackMarketTab::Cards);
    EXPECT_FALSE(answer.has_value()) << "the unlock dialog waits underneath";
    EXPECT_TRUE(CardEvents().empty());

    // The market lies on top and has to leave before the unlock dialog's own close button can be
    // tried.
    BlackMarketDialog::Instance()->InvokeClosing(DialogResult::Cancel);
    Seconds(2.0f);
    dialog.Page()->CloseButton()->InvokePress();
    Seconds(1.5f);
    EXPECT_EQ(answer, DialogResult::Cancel);
    EXPECT_EQ(CardEvents(), (std::vector<std::string>{"CardsDialog:Result:Cancelled", "CardsDialog:CardsCount=0"}));
}

TEST_F(UnlockCardDialogTest, TheBackKeyDoesNothingWhileTheDialogOpens) {
    // Repeats the steps of Open() without its one-second wait, because the first back key must
    // land while the dialog is still opening.
    const Faction& faction = *GameSession::Current()->World().Home().Factions[0];
    UnlockCardDialog& dialog = UnlockCardDialog::Create(faction, nullptr, nullptr);
    dialog.OnCloseHandler.Add([this](DialogResult result) { answer = result; });
    Show(dialog);
    Frames(3);
    BackKey();
    Seconds(1.0f);
    // The early key is dropped, not queued: a second later there is still no answer, and a fresh
    // key is needed.
    EXPECT_FALSE(answer.has_value());
    BackKey();
    Seconds(1.0f);
    EXPECT_EQ(answer, DialogResult::Cancel);
}

}  // namespace
}  // namespace Alpha::test
