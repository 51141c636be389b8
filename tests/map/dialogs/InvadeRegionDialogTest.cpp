/*
 * Opens the invade dialog for a region and checks its title, the rival's strength and the answer
 * each way of closing gives. The fixture's pool shows the popup, and the result callback gathers
 * answers in the fixture, where the tests read them after a tap or the back key.
 */
#include "battle/views/ArmyHeroView.hpp"
#include "map/dialogs/InvadeRegionDialog.hpp"
#include "platform/engine/Transform.hpp"
#include "screens/shell/DialogButton.hpp"
#include "tests/map/dialogs/MapDialogsFixture.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace Alpha::test {
namespace {

class InvadeRegionDialogTest : public MapDialogsFixture {
protected:
    PopupDialog& ShowInvade(Region& region) {
        // The callback captures the fixture and not a local, so it stays valid when the answer
        // arrives after this helper has returned.
        PopupDialog& popup = InvadeRegionDialog::Show(region, [this](DialogResult result) { answers.push_back(result); });
        DialogsPool::Current()->ShowDialog(popup);
        Seconds(0.8f);
        return popup;
    }
    static ArmyHeroView& Rival(PopupDialog& popup) {
        platform::Transform* rival = popup.Back->Object().transform().Find(InvadeRegionDialog::RivalName);
        EXPECT_NE(rival, nullptr);
        return *rival->Object().GetComponent<ArmyHeroView>();
    }
};

TEST_F(InvadeRegionDialogTest, TheTitleIsTheRegionsNameInLowerCase) {
    Region& region = RegionAt(5);
    std::string lower = region.Name();
    ASSERT_NE(lower, "") << "the English region names are loaded";
    // A name without capitals would match the title even if nothing were lowered, so the test
    // insists on at least one.
    ASSERT_TRUE(std::any_of(lower.begin(), lower.end(), [](unsigned char ch) { return std::isupper(ch) != 0; }));
    // The character functions are undefined for negative values, so bytes above 127 have to pass
    // as unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
    PopupDialog& popup = ShowInvade(region);
    EXPECT_EQ(popup.Title->Text(), lower);
}

TEST_F(InvadeRegionDialogTest, TheRivalsStrengthIsTheRegionsPowerWhenBuiltAndStaysSo) {
    Region& region = RegionAt(5);
    region.TotalPower = 1240;
    PopupDialog& popup = ShowInvade(region);
    EXPECT_EQ(Rival(popup).HpText->Text(), "1240");
    region.TotalPower = 3000;
    // Gives a dialog that followed the region live the time to pick up 3000; the text must stay at
    // the 1240 read when it was built.
    Seconds(0.5f);
    EXPECT_EQ(Rival(popup).HpText->Text(), "1240");
}

TEST_F(InvadeRegionDialogTest, OnlyTheSendArmyButtonAnswersPositive) {
    struct Case {
        const char* what;
        DialogResult answer;
    };
    for (const Case& c : {Case{"send army", DialogResult::Positive}, Case{"close button", DialogResult::Cancel},
                          Case{"back key", DialogResult::Cancel}}) {
        SCOPED_TRACE(c.what);
        // The fixture's list lives through all passes, so it is emptied to let the size check
        // prove exactly one answer per dialog.
        answers.clear();
        PopupDialog& popup = ShowInvade(RegionAt(5));
        // Made a string so that the comparisons below look at the text and not at pointers.
        const std::string what = c.what;
        if (what == "send army") {
            Tap(WorldOf(popup.YesButton->Object()));
        } else if (what == "close button") {
            ASSERT_NE(popup.CloseButton, nullptr);
            Tap(WorldOf(popup.CloseButton->Object()));
        } else {
            BackKey();
        }
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], c.answer);
        // Lets the closed dialog finish before the next pass opens another in the same pool.
        Seconds(1.2f);
    }
    // Counted over all three passes, so the single play also shows that neither way of cancelling
    // makes the sound.
    EXPECT_EQ(Played("Audio/SFX/send_army"), 1);
}

}  // namespace
}  // namespace Alpha::test
