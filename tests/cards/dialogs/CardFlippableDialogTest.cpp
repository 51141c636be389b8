/*
 * Follows a card view that hands over to an upgrade dialog and returns when it closes, and checks
 * the dialog without such a view. The fixture places one tilted card; a test opens the dialog from
 * it, closes it and compares the card with its starting place.
 */
#include "cards/dialogs/UnitUpgradeDialog.hpp"

#include "battle/rules/Card.hpp"
#include "battle/views/CardView.hpp"
#include "battle/views/CardViews.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/errors.hpp"
#include "screens/shell/Dialogs.hpp"
#include "screens/shell/PopupDialog.hpp"
#include "tests/cards/CardsTestSupport.hpp"

#include <gtest/gtest.h>

namespace Alpha::test {
namespace {

// The position and the 4 degree tilt differ from zero, so a card put back at the origin or upright
// would be noticed.
class CardFlippableDialogTest : public CardsFixture {
protected:
    CardFlippableDialogTest() : card(CardType::Banker, 1) {
        Store(CardType::Banker, 1, 0);
        view = &CardViews::Create(card, false, true, 0, false, false);
        view->transform().SetPosition(start);
        view->transform().SetEulerAngles({0, 0, 4});
    }

    UnitUpgradeDialog& Open() {
        // This call only prepares the dialog; the fixture's own Show below puts it on screen.
        UnitUpgradeDialog& dialog = UnitUpgradeDialog::Show(view, CardType::Banker, nullptr, 1);
        Show(dialog);
        Seconds(1.0f);
        return dialog;
    }

    static constexpr platform::Vector3 start{200, 300, -5};
    Card card;
    CardView* view = nullptr;
};

TEST_F(CardFlippableDialogTest, TheCardStandsForTheDialogAndComesBackTiltedToItsPlace) {
    UnitUpgradeDialog& dialog = Open();
    EXPECT_FALSE(view->Object().ActiveSelf()) << "hidden while the dialog stands for it";
    dialog.InvokeClosing(DialogResult::Cancel);
    Seconds(1.5f);
    EXPECT_TRUE(view->Object().ActiveSelf());
    const platform::Vector3 at = view->transform().Position();
    EXPECT_NEAR(at.x, start.x, 0.01f);
    EXPECT_NEAR(at.y, start.y, 0.01f);
    EXPECT_NEAR(at.z, start.z, 0.01f);
    EXPECT_NEAR(view->transform().EulerAngles().z, 4, 0.01f);
}

// Here the dialog goes through ShowDialogImmediate above a popup that is already open, which is
// why Open isn't used. Depth alone is compared: z must be -5 again, as a leftover step would add
// up with each opening.
TEST_F(CardFlippableDialogTest, AFastCloseStepsTheCardBackAsFarAsItCameForward) {
    PopupDialog& below = Dialogs::NoMoney(1, {});
    Show(below);
    Seconds(1.0f);
    UnitUpgradeDialog& dialog = UnitUpgradeDialog::Show(view, CardType::Banker, nullptr, 1);
    DialogsPool::Current()->ShowDialogImmediate(dialog);
    Seconds(1.5f);
    dialog.InvokeClosing(DialogResult::Cancel);
    Seconds(2.0f);
    EXPECT_NEAR(view->transform().Position().z, start.z, 0.01f) << "it does not creep towards the viewer";
}

// The cast selects the Load without arguments, which must throw. The dialog stays usable after
// that, and it has finished opening one second after being shown.
TEST_F(CardFlippableDialogTest, WithoutACardItSlidesAndRefusesABareLoad) {
    UnitUpgradeDialog& dialog = UnitUpgradeDialog::Show(nullptr, CardType::Banker, nullptr, 1);
    EXPECT_THROW(static_cast<CardFlippableDialog&>(dialog).Load(), platform::NotSupportedError);
    Show(dialog);
    Seconds(1.0f);
    EXPECT_FALSE(dialog.isOpening);
}

}  // namespace
}  // namespace Alpha::test
