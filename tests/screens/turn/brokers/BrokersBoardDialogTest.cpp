#include "screens/turn/brokers/BrokersBoardDialog.hpp"

#include "screens/shell/DialogButton.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/turn/brokers/BrokersLedger.hpp"
#include "tests/screens/turn/brokers/BrokersTestSupport.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace Alpha::test {
namespace {

class BrokersBoardDialogTest : public BrokersFixture {
protected:
    BrokersBoardDialog& Open(int level) {
        Player::RealPlayer().SetBrokerLevel(level);
        BrokersBoardDialog& dialog = BrokersBoardDialog::Show(
            BrokersLedger::GetLevel(level), BrokersLedger::GetLevel(level + 1), [this](DialogResult result) { answer = result; });
        DialogsPool::Current()->ShowDialog(dialog);
        Seconds(1.0f);
        return dialog;
    }

    std::optional<DialogResult> answer;
};

TEST_F(BrokersBoardDialogTest, AtTheFirstLevelItSellsTheSecondForTwoAndAHalfMillion) {
    BrokersBoardDialog& dialog = Open(0);
    EXPECT_EQ(dialog.Object().Name(), "UpgradeBrokersBoard");
    EXPECT_EQ(dialog.Title()->Text(), "Upgrade to level 2");
    EXPECT_EQ(dialog.CurrentLevel()->Text(), "1");
    EXPECT_EQ(dialog.Stats()->Text(), "Income: 15/sec\nCapacity: 300.000");
    EXPECT_EQ(dialog.NextStats()->Text(), "25\n400.000");
    EXPECT_EQ(dialog.UpgradeButton()->CurrentResource(), DialogButton::Resource::Money);
    EXPECT_EQ(dialog.UpgradeButton()->Cost(), 2'500'000);
    EXPECT_EQ(dialog.Size().x, 560.0f);

    dialog.UpgradeButton()->InvokePress();
    Seconds(1.0f);
    EXPECT_EQ(answer, DialogResult::Positive);
    EXPECT_EQ(Money(), 10'000'000 - 2'500'000);
}

TEST_F(BrokersBoardDialogTest, BeyondTheTableItShowsTheGrownLevels) {
    BrokersBoardDialog& dialog = Open(10);
    EXPECT_EQ(dialog.Title()->Text(), "Upgrade to level 12");
    EXPECT_EQ(dialog.CurrentLevel()->Text(), "11");
    EXPECT_EQ(dialog.Stats()->Text(), "Income: 180/sec\nCapacity: 1.400.000");
    EXPECT_EQ(dialog.NextStats()->Text(), "230\n1.600.000");
    EXPECT_EQ(dialog.UpgradeButton()->Cost(), 1'005'000'000);
}

TEST_F(BrokersBoardDialogTest, WithoutTheMoneyItStaysOpenAndTheCloseButtonCancels) {
    GameSession::Current()->SetMoney(1'000);
    BrokersBoardDialog& dialog = Open(0);
    dialog.UpgradeButton()->InvokePress();
    Seconds(1.0f);
    EXPECT_FALSE(answer.has_value());
    EXPECT_EQ(Money(), 1'000);
    dialog.CloseButton()->InvokePress();
    Seconds(1.0f);
    EXPECT_EQ(answer, DialogResult::Cancel);
    EXPECT_EQ(Player::RealPlayer().BrokerLevel(), 0);
}

}  // namespace
}  // namespace Alpha::test
