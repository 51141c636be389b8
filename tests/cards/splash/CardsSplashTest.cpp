/*
 * Plays the splash that deals cards face down and turns them over, by tap or with the open-all
 * button. A splash is created, then filled by Load() or LoadState(), and then shown; the callback
 * given to Show() receives the closing result. Tapping a card opens its sheet, which adds the copy
 * to the profile, so the tests compare profile counts as well as what is on screen. Packs get a
 * background and a button, while a single card opens and leaves by itself. Simulated time must run
 * between steps, because flips, sheets and closing are animated.
 */
#include "cards/splash/CardsSplashController.hpp"

#include "battle/rules/Card.hpp"
#include "battle/views/CardView.hpp"
#include "cards/dialogs/UnitUpgradeDialog.hpp"
#include "core/random.hpp"
#include "core/world/Region.hpp"
#include "core/world/World.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/errors.hpp"
#include "screens/shell/TutorialHand.hpp"
#include "tests/cards/CardsTestSupport.hpp"
#include "ui/controls/KSlicedButton.hpp"
#include "ui/controls/KSlicedSprite.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace Alpha::test {
namespace {

class CardsSplashTest : public CardsFixture {
protected:
    // A fixed seed makes the cards the same on every run. The destructor takes the generator away
    // again, so it does not leak into other tests.
    CardsSplashTest() { Help::SetRandom(std::make_unique<RandomGenerator>(17)); }
    ~CardsSplashTest() override { Help::SetRandom(nullptr); }

    // Returns once the deal has had two seconds to finish. The splash belongs to the scene, so the
    // reference is valid only until it is closed or destroyed.
    CardsSplashController& Deal(int count, bool animate = true) {
        CardsSplashController& splash = CardsSplashController::Create();
        splash.Load(count);
        splash.Show(animate, [this](DialogResult result) { answer = result; });
        Seconds(2.0f);
        return splash;
    }
    // Taps the card, lets its sheet add the copy, closes the sheet.
    void OpenByTap(CardsSplashController& splash, int slot) {
        // Goes through a real touch at the card's place on screen, so a card that is covered or
        // out of reach fails the test.
        Tap(WorldOf(splash.CardAt(slot)->Object()));
        Seconds(1.6f);
        ASSERT_NE(DialogsPool::Current()->CurrentDialog(), nullptr);
        DialogsPool::Current()->CurrentDialog()->InvokeClosing(DialogResult::Cancel);
        // The sheet has to be gone before the next tap, or it would take the touch.
        Seconds(1.6f);
    }
    int Opened(const CardsSplashController& splash) const {
        int opened = 0;
        for (int i = 0; i < splash.CardsCount(); ++i) {
            // Anything but Closed counts as turned, whether the copy was new, a level-up or a
            // plain addition.
            opened += splash.Status(i) != CardStatus::Closed ? 1 : 0;
        }
        return opened;
    }
    // The copies the profile holds, counted as the levels and copies they make.
    static int CopiesOf(CardType type) {
        // One copy unlocks the card, and leaving level l takes l more. Level 3 with 1 collected is
        // 1 + 1 + 2 + 1 = 5 copies.
        const int level = Row(type).Level();
        int copies = level > 0 ? 1 : 0;
        for (int l = 1; l < level; ++l) {
            copies += l;
        }
        return copies + Row(type).Collected();
    }

    std::optional<DialogResult> answer;
};

TEST_F(CardsSplashTest, ATenCardPackDealsTenTypesFaceDownOverABackground) {
    CardsSplashController& splash = Deal(10);
    ASSERT_EQ(splash.CardsCount(), 10);
    std::set<CardType> types;
    for (int i = 0; i < 10; ++i) {
        // The second value of insert() is false for a type already in the set, so this fails on
        // the first repeat.
        EXPECT_TRUE(types.insert(splash.TypeAt(i)).second);
        EXPECT_EQ(splash.Status(i), CardStatus::Closed);
        EXPECT_EQ(splash.CardAt(i)->Card, nullptr) << "face down";
    }
    EXPECT_NE(splash.Background(), nullptr);
    EXPECT_NE(splash.Button(), nullptr);
}

// Draws before the deal (steps a script adds earlier) leave a seeded deal's cards as they
// are; the seed serves one deal only.
TEST_F(CardsSplashTest, ASeededDealKeepsItsCardsWhateverWasDrawnBefore) {
    const auto dealt = [this](int drawsBefore) {
        for (int i = 0; i < drawsBefore; ++i) {
            Help::Random().Next(100);
        }
        CardsSplashController::SeedNextDeal(42);
        CardsSplashController& splash = Deal(5);
        std::vector<CardType> types;
        for (int i = 0; i < splash.CardsCount(); ++i) {
            types.push_back(splash.TypeAt(i));
        }
        // Removed at once and not at the end of the frame, so the next deal does not start beside
        // the old splash.
        platform::DestroyImmediate(&splash.Object());
        return types;
    };
    const std::vector<CardType> first = dealt(0);
    ASSERT_EQ(first.size(), 5u);
    // Seven extra draws move the shared generator on, yet the seeded deal must not notice.
    EXPECT_EQ(dealt(7), first);
    // Dealt without a new seed. Were the seed still in force, the same five types would come
    // again.
    CardsSplashController& unseeded = Deal(5);
    std::vector<CardType> again;
    for (int i = 0; i < unseeded.CardsCount(); ++i) {
        again.push_back(unseeded.TypeAt(i));
    }
    EXPECT_NE(again, first) << "the next deal draws on from where the seeded one left";
}

TEST_F(CardsSplashTest, TurningEveryCardByTapMakesTheButtonOkThatClosesWithPositive) {
    CardsSplashController& splash = Deal(3);
    for (int slot = 0; slot < 3; ++slot) {
        OpenByTap(splash, slot);
        // Each tap turns exactly one card, so the count follows the slot number.
        EXPECT_EQ(Opened(splash), slot + 1);
    }
    Seconds(1.0f);
    // The button changes its role once no card is left to turn: it now closes the splash instead
    // of opening the rest.
    EXPECT_EQ(splash.Button()->Text(), "OK");
    EXPECT_FALSE(answer.has_value());
    splash.Button()->InvokePress();
    EXPECT_EQ(answer, DialogResult::Positive);
}

TEST_F(CardsSplashTest, OpenAllAfterTwoTapsFlipsTheOtherEightOnceEach) {
    CardsSplashController& splash = Deal(10);
    std::vector<int> before;
    for (int i = 0; i < 10; ++i) {
        // Taken before any card is turned, so the gain below covers cards opened by tap and by the
        // button alike.
        before.push_back(CopiesOf(splash.TypeAt(i)));
    }
    OpenByTap(splash, 0);
    OpenByTap(splash, 1);
    splash.Button()->InvokePress();
    Seconds(0.6f);
    EXPECT_EQ(Opened(splash), 2) << "the first flip ends 0.7 s after the press and more";
    Seconds(8.0f);
    EXPECT_EQ(Opened(splash), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_NE(splash.CardAt(i)->Card, nullptr) << "face up";
        // At most one and not exactly one, because a card already at the top level takes no
        // further copy. A card applied twice would show a gain of two.
        const int gained = CopiesOf(splash.TypeAt(i)) - before[static_cast<std::size_t>(i)];
        EXPECT_LE(gained, 1) << "slot " << i << " got its copy once";
    }
    EXPECT_EQ(splash.Button()->Text(), "OK");
}

TEST_F(CardsSplashTest, ASplashSavedMidwayComesBackWithItsOpenedCardsFaceUp) {
    CardsSplashController& splash = Deal(10);
    OpenByTap(splash, 2);
    OpenByTap(splash, 5);
    GameSession& session = *GameSession::Current();
    // Saved with slots 2 and 5 turned; the types are noted from the live splash before it is
    // destroyed.
    splash.SaveState(session);
    std::vector<CardType> types;
    for (int i = 0; i < 10; ++i) {
        types.push_back(splash.TypeAt(i));
    }
    platform::Destroy(&splash.Object());
    // Destroy() is deferred, so frames must pass before a new splash is created in its place.
    Frames(2);

    CardsSplashController& restored = CardsSplashController::Create();
    restored.LoadState(session);
    // Shown without animation and with an empty callback, which the splash has to accept.
    restored.Show(false, {});
    Frames(2);
    ASSERT_EQ(restored.CardsCount(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(restored.TypeAt(i), types[static_cast<std::size_t>(i)]);
        const bool opened = i == 2 || i == 5;
        EXPECT_EQ(restored.Status(i) != CardStatus::Closed, opened) << i;
        // Status and face are checked apart: a card could be restored as opened and still lie face
        // down.
        EXPECT_EQ(restored.CardAt(i)->Card != nullptr, opened) << i;
    }
}

TEST_F(CardsSplashTest, ADamagedSaveDropsTheCardsItCannotName) {
    GameSession& session = *GameSession::Current();
    // Writes the saved values by hand: a count, then a type and a status for each slot.
    session.AddValue("CSpl_CardsCount", 3);
    session.AddValue("CSpl_Card0", 4);
    session.AddValue("CSpl_CardOpened0", 0);
    // No card has this number, so slot 1 is dropped rather than used as an index into the library.
    session.AddValue("CSpl_Card1", 9000);
    session.AddValue("CSpl_CardOpened1", 0);
    session.AddValue("CSpl_Card2", 5);
    // Slot 2 names a usable card but carries an unknown status, which is enough to drop it and
    // leave one of three.
    session.AddValue("CSpl_CardOpened2", 77);
    CardsSplashController& restored = CardsSplashController::Create();
    restored.LoadState(session);
    EXPECT_EQ(restored.CardsCount(), 1);
}

TEST_F(CardsSplashTest, ARestoredSingleCardAlreadyTurnedClosesWithNegative) {
    GameSession& session = *GameSession::Current();
    session.AddValue("CSpl_CardsCount", 1);
    session.AddValue("CSpl_Card0", static_cast<int>(CardType::Banker));
    // Saved after the card was turned but before the splash closed, so nothing is left to do on
    // return.
    session.AddValue("CSpl_CardOpened0", static_cast<int>(CardStatus::Opened));
    CardsSplashController& restored = CardsSplashController::Create();
    restored.LoadState(session);
    restored.Show(false, [this](DialogResult result) { answer = result; });
    // Read straight after Show(): the splash closes inside that call and reports Negative, as no
    // card was turned this time.
    EXPECT_EQ(answer, DialogResult::Negative);
    EXPECT_EQ(restored.Background(), nullptr);
}

TEST_F(CardsSplashTest, CountsWithoutATableOfTheirOwnAreLaidOutWhole) {
    for (int count : {8, 12}) {
        CardsSplashController& splash = Deal(count);
        ASSERT_EQ(splash.CardsCount(), count);
        std::set<std::pair<int, int>> places;
        for (int i = 0; i < count; ++i) {
            const platform::Vector3 at = splash.CardAt(i)->transform().LocalPosition();
            // Sorts the places into cells of 50 units, so cards lying nearly on top of each other
            // share a cell and make the set smaller than the count.
            places.insert({static_cast<int>(at.x / 50), static_cast<int>(at.y / 50)});
        }
        EXPECT_EQ(static_cast<int>(places.size()), count) << "every card has a place of its own";
        platform::Destroy(&splash.Object());
        Frames(2);
    }
}

TEST_F(CardsSplashTest, ASingleCardOpensItsSheetByItselfAndLeavesWithIt) {
    const Faction& faction = *GameSession::Current()->World().Home().Factions[0];
    CardView& slot = platform::SceneObject::Create("slot").AddComponent<CardView>();
    slot.Load(faction, true);
    CardsSplashController& splash = CardsSplashController::Create();
    splash.Load(slot, faction);
    ASSERT_EQ(splash.CardsCount(), 1);
    const CardType type = splash.TypeAt(0);
    // Counted before Show(), because the sheet that opens by itself adds the copy during the wait.
    const int copies = CopiesOf(type);
    splash.Show(true, [this](DialogResult result) { answer = result; });
    Seconds(2.0f);
    EXPECT_EQ(splash.Background(), nullptr);
    // A single card gets neither background nor button, so closing its sheet is what ends the
    // splash.
    EXPECT_EQ(splash.Button(), nullptr);
    ASSERT_NE(DialogsPool::Current()->CurrentDialog(), nullptr) << "the sheet opened by itself";
    EXPECT_EQ(CopiesOf(type), copies + 1);
    DialogsPool::Current()->CurrentDialog()->InvokeClosing(DialogResult::Cancel);
    // The answer comes with the closing of the sheet, while the splash object itself needs time to
    // leave.
    EXPECT_EQ(answer, DialogResult::Positive);
    Seconds(2.0f);
    EXPECT_FALSE(Exists(CardsSplashController::ObjectName));
}

TEST_F(CardsSplashTest, NothingToShowClosesAtOnceAndTheStateContractsCloseIsRefused) {
    // Without a session Load() has nothing to deal from, so even a request for ten cards leaves
    // the splash empty.
    GameSession::SetCurrent(nullptr);
    CardsSplashController& splash = CardsSplashController::Create();
    splash.Load(10);
    // This overload takes a plain callback without a result and always throws here; the splash is
    // closed through the one that takes a DialogResult.
    EXPECT_THROW(splash.Close(std::function<void()>{}), platform::NotImplementedError);
    splash.Show(true, [this](DialogResult result) { answer = result; });
    EXPECT_EQ(answer, DialogResult::Cancel);
    // Puts a session back, so the rest of the fixture does not meet a null one.
    GameSession::SetCurrent(std::make_unique<GameSession>());
}

// A map lesson's pointing hand is drawn over every scene sprite: it hides while the splash
// covers the screen and points again, still bobbing, once the splash has gone.
TEST_F(CardsSplashTest, TheLessonsPointingHandHidesWhileTheSplashCoversTheScreen) {
    TutorialHand::ShowHand({100, 100, 0}, 0, false);
    // Kept to show at the end that the same hand came back and was not replaced by a new one.
    TutorialHand* hand = TutorialHand::Instance();
    ASSERT_NE(hand, nullptr);
    CardsSplashController& splash = Deal(3);
    EXPECT_FALSE(hand->Object().ActiveInHierarchy());
    splash.Close(DialogResult::Cancel, true);
    // The hand is active again as soon as Close() returns, before any closing animation has run.
    EXPECT_TRUE(hand->Object().ActiveInHierarchy());
    Seconds(1.0f);
    // Hiding and showing must not leave the hand at a changed scale, even after its movement has
    // run for a second.
    EXPECT_FLOAT_EQ(hand->transform().LocalScale().x, 1.0f);
    EXPECT_EQ(TutorialHand::Instance(), hand);
}

}  // namespace
}  // namespace Alpha::test
