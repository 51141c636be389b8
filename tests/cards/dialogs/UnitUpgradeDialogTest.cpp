/*
 * Checks what the upgrade dialog charges, how buying or receiving a copy changes the stored card,
 * and what is shown at the top level. Each test writes level and copies into the card library,
 * opens the dialog over them, then presses a button or adds a copy and lets the animations run.
 * Results are read from the library row, the dialog's controls, the recorded achievements and the
 * closing answer.
 */
#include "cards/dialogs/UnitUpgradeDialog.hpp"

#include "screens/shell/DialogButton.hpp"
#include "tests/cards/CardsTestSupport.hpp"
#include "ui/controls/KProgressBar.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace Alpha::test {
namespace {

class UnitUpgradeDialogTest : public CardsFixture {
protected:
    // The row is stored first, so that the dialog is built from it. View mode 0 is used for
    // purchases and 1 for receiving a copy.
    UnitUpgradeDialog& Open(CardType type, int level, int collected, int viewMode) {
        Store(type, level, collected);
        UnitUpgradeDialog& dialog = UnitUpgradeDialog::Show(nullptr, type, nullptr, viewMode);
        dialog.OnCloseHandler.Add([this](DialogResult result) { answer = result; });
        Show(dialog);
        Seconds(1.0f);
        return dialog;
    }
    // Sums the advances recorded so far in the test, so a caller interested in one step takes the
    // difference.
    int Researched() const {
        int count = 0;
        for (const auto& [name, value] : AchievementAdvances()) {
            count += name == UnitUpgradeDialog::ResearchAchievement ? value : 0;
        }
        return count;
    }

    // Stays empty until a dialog closes, which lets a test prove that one is still open.
    std::optional<DialogResult> answer;
};

// A level needs as many copies as its number, and each missing one costs 100 stars or 5'000'000
// money. Level 3 with none lacks three, hence 300 and 15'000'000; level 1 with four lacks none but
// is still charged for one.
TEST_F(UnitUpgradeDialogTest, PricesChargeTheMissingCopiesAndNeverLessThanOne) {
    struct Case {
        int level;
        int collected;
        int stars;
        int money;
    };
    const Case cases[] = {{2, 1, 100, 5'000'000}, {3, 0, 300, 15'000'000}, {1, 4, 100, 5'000'000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "L " << c.level << " Q " << c.collected);
        UnitUpgradeDialog& dialog = Open(CardType::Banker, c.level, c.collected, 0);
        EXPECT_EQ(dialog.UpgradeForStars()->Cost(), c.stars);
        EXPECT_EQ(dialog.UpgradeForMoney()->Cost(), c.money);
        dialog.InvokeClosing(DialogResult::Cancel);
        Seconds(1.5f);
    }
}

TEST_F(UnitUpgradeDialogTest, BuyingTheLastLevelShowsTheTopAndOnlyTheFirstLevelUpIsResearch) {
    UnitUpgradeDialog& dialog = Open(CardType::Banker, 1, 0, 0);
    dialog.UpgradeForStars()->InvokePress();
    Seconds(3.0f);
    EXPECT_EQ(Row(CardType::Banker).Level(), 2);
    EXPECT_EQ(Researched(), 1);
    EXPECT_EQ(dialog.UpgradeForStars()->Cost(), 200) << "the new prices after the flips";
    EXPECT_EQ(Player::RealPlayer().StarCoins(), 10'000 - 100);
    // At level 2 without copies the price is two copies, which at 5'000'000 each takes the whole
    // balance the fixture starts with.
    dialog.UpgradeForMoney()->InvokePress();
    Seconds(3.0f);
    EXPECT_EQ(Row(CardType::Banker).Level(), 3);
    EXPECT_EQ(Researched(), 1);

    // Skips the step from 3 to 4 by rewriting the row under the open dialog; the purchase then
    // goes on from the stored level and reaches 5.
    Store(CardType::Banker, 4, 2);
    dialog.UpgradeForStars()->InvokePress();
    Seconds(3.0f);
    EXPECT_EQ(Row(CardType::Banker).Level(), 5);
    EXPECT_EQ(dialog.Progress(), nullptr);
    EXPECT_EQ(dialog.UpgradeForStars(), nullptr);
    ASSERT_NE(dialog.MaxLevel(), nullptr);
    EXPECT_EQ(dialog.MaxLevel()->Text(), "Top level reached");
    EXPECT_EQ(dialog.UpgradeForMoney()->CurrentResource(), DialogButton::Resource::None);
    // The attack table counts from zero, so index 4 belongs to level 5.
    EXPECT_EQ(dialog.Attack()->Text(), std::to_string(Row(CardType::Banker).ATK[4]));
    EXPECT_FALSE(answer.has_value());
}

TEST_F(UnitUpgradeDialogTest, ATopLevelCardOffersNoPriceInEitherMode) {
    for (int mode : {0, 1}) {
        UnitUpgradeDialog& dialog = Open(CardType::Banker, 5, 0, mode);
        EXPECT_EQ(dialog.UpgradeForStars(), nullptr);
        EXPECT_NE(dialog.MaxLevel(), nullptr);
        EXPECT_EQ(dialog.UpgradeForMoney()->CurrentResource(), DialogButton::Resource::None);
        dialog.UpgradeForMoney()->InvokePress();
        Seconds(1.5f);
        EXPECT_EQ(answer, DialogResult::Cancel) << "OK answers the default";
    }
}

// A copy unlocks a card at level 0, completes the single copy needed at level 1, is merely kept at
// level 3 (two of three) and changes nothing at level 5. Of these only the step from 1 to 2 counts
// as research.
TEST_F(UnitUpgradeDialogTest, ACopyByStoredLevel) {
    struct Case {
        int level;
        int collected;
        int levelAfter;
        int collectedAfter;
        int tokens;
        bool banner;
        int research;
    };
    const Case cases[] = {
        {0, 0, 1, 0, 0, true, 0},   // unlocked under the banner, no copy icon
        {1, 0, 2, 0, 0, false, 1},  // the bar fills and the level-up runs
        {3, 1, 3, 2, 2, false, 0},  // a second icon beside the first
        {5, 0, 5, 0, 0, false, 0},  // the top: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "L " << c.level << " Q " << c.collected);
        // Achievements pile up over the cases, so each is measured against its own start.
        const int before = Researched();
        UnitUpgradeDialog& dialog = Open(CardType::Banker, c.level, c.collected, 1);
        dialog.AddCardCopy();
        // Read before any frame passes: the row must not wait for the animation that follows.
        EXPECT_EQ(Row(CardType::Banker).Level(), c.levelAfter) << "written at once";
        EXPECT_EQ(Row(CardType::Banker).Collected(), c.collectedAfter);
        EXPECT_EQ(dialog.NewCardBanner() != nullptr, c.banner);
        if (c.level == 3) {
            EXPECT_EQ(dialog.Tokens(), c.tokens);
        }
        Seconds(4.0f);
        EXPECT_EQ(Researched() - before, c.research);
        // Closed and given time to leave before the next case opens its own dialog.
        dialog.InvokeClosing(DialogResult::Cancel);
        Seconds(1.5f);
    }
}

}  // namespace
}  // namespace Alpha::test
