/*
 * Follows a single bought card from the unlock dialog to the end of its splash. The purchase
 * closes the dialog, the splash appears under the host object, and the card's sheet opens on it.
 * The callback given to Unlock() fires once that sheet closes.
 */
#include "cards/dialogs/UnlockCardControl.hpp"
#include "cards/dialogs/UnlockCardDialog.hpp"

#include "battle/views/CardView.hpp"
#include "cards/splash/CardsSplashController.hpp"
#include "core/world/Region.hpp"
#include "core/world/World.hpp"
#include "platform/engine/SceneObject.hpp"
#include "screens/shell/DialogButton.hpp"
#include "tests/cards/CardsTestSupport.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace Alpha::test {
namespace {

class CardUnlockTest : public CardsFixture {};

TEST_F(CardUnlockTest, ABoughtCardIsDealtOverTheHostAndTheHostHearsTheSplashClose) {
    const Faction& faction = *GameSession::Current()->World().Home().Factions[3];
    platform::SceneObject& hall = platform::SceneObject::Create("Army");
    CardView& slot = platform::SceneObject::Create("slot", &hall).AddComponent<CardView>();
    // Face down, in the faction that the bought card must belong to.
    slot.Load(faction, false);
    std::optional<DialogResult> updated;
    Dialog* dialog = cards.Unlock(faction, &slot.Object(), hall, [&](DialogResult result) { updated = result; });
    ASSERT_NE(dialog, nullptr);
    Show(*dialog);
    Seconds(1.5f);
    auto& unlock = static_cast<UnlockCardDialog&>(*dialog);
    unlock.Page()->CoinsButton()->InvokePress();
    // Long enough for the dialog to leave, the card to be dealt and its sheet to open without a
    // tap.
    Seconds(2.5f);
    auto* splash = hall.FindChild(CardsSplashController::ObjectName);
    ASSERT_NE(splash, nullptr) << "dealt over the army hall";
    const CardType dealt = splash->GetComponent<CardsSplashController>()->TypeAt(0);
    EXPECT_EQ(Row(dealt).Faction, faction.Id);
    ASSERT_NE(DialogsPool::Current()->CurrentDialog(), nullptr) << "the dealt card's sheet opened by itself";
    // The purchase alone does not notify the host; the callback waits for the splash.
    EXPECT_FALSE(updated.has_value());
    DialogsPool::Current()->CurrentDialog()->InvokeClosing(DialogResult::Cancel);
    // The sheet is cancelled, yet the host hears Positive, because the card was already bought and
    // dealt.
    EXPECT_EQ(updated, DialogResult::Positive);
}

}  // namespace
}  // namespace Alpha::test
