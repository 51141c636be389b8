#include "core/profile/Player.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/turn/BuildingInfo.hpp"
#include "screens/turn/BuildingUpgradeDialog.hpp"
#include "tests/screens/turn/TurnTestSupport.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/SimpleCounter.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Alpha::test {
namespace {

class BuildingUpgradeDialogTest : public TurnFixture {
protected:
    BuildingUpgradeDialogTest() { Player::RealPlayer().SetStarCoins(100000); }

    // Opens the dialog of `building` at `level` and waits for it to stand.
    BuildingUpgradeDialog& Open(Building& building, int level, bool upgrade = true) {
        building.SetLevel(level);
        BuildingUpgradeDialog& dialog =
            BuildingUpgradeDialog::Show(building, upgrade, [this](DialogResult result) { answer = result; });
        DialogsPool::Current()->ShowDialog(dialog);
        Seconds(1.0f);
        return dialog;
    }
    // Pays and waits for the five flips to end.
    void Upgrade(DialogButton& button) {
        button.InvokePress();
        Seconds(1.2f);
    }

    std::optional<DialogResult> answer;
};

TEST_F(BuildingUpgradeDialogTest, PricesDoubleWithEveryLevel) {
    Building& bank = *Home().Bank;
    for (int level = 1; level <= 9; ++level) {
        bank.SetLevel(level);
        BuildingUpgradeDialog& dialog = BuildingUpgradeDialog::Show(bank, true, {});
        EXPECT_EQ(dialog.UpgradeForMoney()->Cost(), 500000 << (level - 1)) << level;
        EXPECT_EQ(dialog.UpgradeForStars()->Cost(), 50 << (level - 1)) << level;
        EXPECT_EQ(dialog.UpgradeForStars()->Size().x, dialog.UpgradeForMoney()->Size().x);
        platform::Destroy(&dialog.Object());
        Frames(1);
    }
}

TEST_F(BuildingUpgradeDialogTest, AnUpgradeIsPaidAndTheDialogShowsTheNextPrices) {
    Building& derricks = *Home().OilDerrick;
    BuildingUpgradeDialog& dialog = Open(derricks, 3);
    Upgrade(*dialog.UpgradeForMoney());

    EXPECT_EQ(derricks.Level(), 4);
    EXPECT_EQ(GameSession::Current()->Money(), 10000000 - 2000000);
    EXPECT_EQ(dialog.UpgradeForMoney()->Cost(), 4000000);
    EXPECT_EQ(dialog.UpgradeForStars()->Cost(), 400);
    EXPECT_EQ(dialog.Level()->Counter()->Text(), "4");
    EXPECT_FALSE(answer.has_value()) << "the dialog stays open";
    EXPECT_EQ(Played(BuildingUpgradeDialog::UpgradeSfx), 1);
}

TEST_F(BuildingUpgradeDialogTest, TheTopLevelClosesWithPositiveAndReopensWithOkOnly) {
    Building& jail = *Home().Jail;
    Upgrade(*Open(jail, 9).UpgradeForStars());
    EXPECT_EQ(jail.Level(), 10);
    EXPECT_EQ(answer, DialogResult::Positive);
    EXPECT_EQ(Player::RealPlayer().StarCoins(), 100000 - 12800);

    answer.reset();
    BuildingUpgradeDialog& reopened = Open(jail, 10);
    EXPECT_EQ(reopened.UpgradeForMoney(), nullptr);
    EXPECT_EQ(reopened.Profit(), nullptr);
    EXPECT_EQ(reopened.UpgradeForStars()->Text(), "ok");
    reopened.UpgradeForStars()->InvokePress();
    Frames(2);
    EXPECT_EQ(answer, DialogResult::Negative);
}

TEST_F(BuildingUpgradeDialogTest, ACallerAskingNoUpgradeGetsTheInformationOnly) {
    BuildingUpgradeDialog& dialog = Open(*Home().Bank, 4, false);
    EXPECT_EQ(dialog.UpgradeForMoney(), nullptr);
    EXPECT_EQ(dialog.UpgradeForStars()->Text(), "ok");
}

TEST_F(BuildingUpgradeDialogTest, TheCloseButtonAfterTwoUpgradesKeepsBoth) {
    Building& tower = *Outer().AgitpropTower;
    BuildingUpgradeDialog& dialog = Open(tower, 1);
    Upgrade(*dialog.UpgradeForMoney());
    Upgrade(*dialog.UpgradeForStars());
    dialog.CloseButton()->InvokePress();
    Frames(2);
    EXPECT_EQ(answer, DialogResult::Cancel);
    EXPECT_EQ(tower.Level(), 3);
}

TEST_F(BuildingUpgradeDialogTest, AnUnpaidUpgradeChangesNothing) {
    GameSession::Current()->SetMoney(0);
    Building& bank = *Home().Bank;
    BuildingUpgradeDialog& dialog = Open(bank, 2);
    dialog.UpgradeForMoney()->InvokePress();
    Seconds(1.2f);
    EXPECT_EQ(bank.Level(), 2);
    EXPECT_EQ(dialog.Level()->Counter()->Text(), "2");
}

struct InfoCase {
    std::string_view key;
    int level;
    std::string icon;
    std::string label;
};

TEST_F(BuildingUpgradeDialogTest, TheInfoShowsTheBuildingsEffect) {
    const InfoCase cases[] = {
        {Building::BANK, 3, "BuildingsMoney", "15 %"},
        {Building::OIL_DERRICKS, 3, "BuildingsMoney", "150.000"},
        {Building::JAIL, 3, "BuildingsJail", ""},
        {Building::JAIL, 4, "BuildingsTurn", ""},
        {Building::AGITPROP_TOWER, 2, "BuildingsTurn", ""},
        {Building::AGITPROP_TOWER, 3, "BuildingsCross", ""},
    };
    for (const InfoCase& c : cases) {
        Building& building = Of(Home(), c.key);
        building.SetLevel(c.level);
        BuildingUpgradeDialog& dialog = BuildingUpgradeDialog::Show(building, true, {});
        EXPECT_EQ(dialog.Info()->Icon()->SpriteName(), c.icon) << c.key << " " << c.level;
        if (!c.label.empty()) {
            EXPECT_EQ(dialog.Info()->Label()->Text(), c.label) << c.key << " " << c.level;
        }
        platform::Destroy(&dialog.Object());
        Frames(1);
    }
}

TEST_F(BuildingUpgradeDialogTest, TheJailSwitchesFromCellsToTurnsWhileTheDialogIsOpen) {
    BuildingUpgradeDialog& dialog = Open(*Home().Jail, 3);
    Upgrade(*dialog.UpgradeForMoney());
    EXPECT_EQ(dialog.Info()->Icon()->SpriteName(), "BuildingsTurn");
}

}  // namespace
}  // namespace Alpha::test
