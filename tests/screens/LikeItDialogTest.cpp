/*
 * Drives the like offer from opening to its answer: each test opens the dialog through the pool,
 * presses or closes, then advances time past the steps it expects. Answers, page openings and card
 * views are collected in the fixture as lists and counts, so a step that ran twice shows up as
 * well as one that never ran. The waits matter, because the card, the burst and the self-closing
 * each come at their own moment after the press.
 */
#include "core/LangLibrary.hpp"
#include "core/cards/CardsLibrary.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/io/Log.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/LikeItDialog.hpp"
#include "tests/screens/RecordedCardViews.hpp"
#include "tests/screens/TutorialTestSupport.hpp"
#include "ui/controls/KSkewedSimpleButton.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/text/TextLabelEx.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace Alpha::test {
namespace {

class LikeItDialogTest : public TutorialTest {
protected:
    LikeItDialogTest() {
        // Closing the offer leaves its mark on the current session, so one has to exist before the
        // dialog is shown.
        GameSession::SetCurrent(std::make_unique<GameSession>());
        LikeItDialog::SetMakersPageOpener([this] { ++pagesOpened; });
    }
    ~LikeItDialogTest() override {
        // The opener captures this fixture and is kept in static state, so it is cleared before
        // the fixture goes away.
        LikeItDialog::SetMakersPageOpener({});
        GameSession::SetCurrent(nullptr);
    }
    LikeItDialog& Shown() {
        LikeItDialog& dialog = LikeItDialog::Create([this](DialogResult result) { answers.push_back(result); });
        DialogsPool::Current()->ShowDialog(dialog);
        // Lets the opening finish, so that the waits in the tests count from the press.
        Wait(0.7f);
        return dialog;
    }
    // Indexed by the enum's number, so the table must keep the order of CardType.
    static const CardData& Like() { return CardsLibrary::Cards()[static_cast<std::size_t>(CardType::Like)]; }

    RecordedCardViews views;
    std::vector<DialogResult> answers;
    int pagesOpened = 0;
};

TEST_F(LikeItDialogTest, TheOfferShowsItsCaptionCardDogAndButton) {
    LikeItDialog& dialog = Shown();
    EXPECT_EQ(dialog.CaptionLabel()->Text(), "LIKE US!");
    EXPECT_EQ(dialog.CardBack()->SpriteName(), "Back");
    EXPECT_FLOAT_EQ(dialog.CardBack()->transform().LocalPosition().y, 0.25f * dialog.Size().y);
    EXPECT_EQ(static_cast<KSprite*>(dialog.Object().FindChild("dog")->GetComponent<KSprite>())->SpriteName(), "dog");
    EXPECT_NE(dialog.Object().FindChild("Button/fb"), nullptr);
    EXPECT_EQ(dialog.LikeButton()->Size(), (platform::Vector2{0.7f * dialog.Size().x, 85}));
    EXPECT_EQ(dialog.Size().x, dialog.Background()->Size().x - 20);
}

// The like: the page opens, the card is unlocked once and turns face up, and 4 s later the
// dialog closes itself, once.
TEST_F(LikeItDialogTest, TheLikeUnlocksTheCardOnceAndTheDialogClosesItselfOnce) {
    ASSERT_TRUE(Like().Locked());
    LikeItDialog& dialog = Shown();
    dialog.LikeButton()->InvokePress();
    // The second press comes at once, with no frame between: the level of 1 and the single page
    // opening below show that it had no effect.
    dialog.LikeButton()->InvokePress();
    EXPECT_TRUE(Player::RealPlayer().IsApplicationLiked());
    EXPECT_EQ(Like().Level(), 1);
    EXPECT_EQ(pagesOpened, 1) << "the button acts once";
    ASSERT_NE(dialog.Confetti(), nullptr);
    EXPECT_EQ(dialog.Confetti()->Layer(), Dialog::LAYER);
    Wait(1.5f);
    ASSERT_EQ(views.Views().size(), 1u);
    EXPECT_EQ(views.Views()[0].Type, CardType::Like);
    EXPECT_EQ(views.Views()[0].Layer, Dialog::LAYER);
    EXPECT_TRUE(answers.empty());
    // 1.5 + 3.0 = 4.5 s after the press, just past the 4 s timer; the check before it, at 1.5 s,
    // still finds no answer.
    Wait(3.0f);
    EXPECT_EQ(answers, std::vector<DialogResult>{DialogResult::Positive});
    // Long enough for a second timer to fire, had the other press started one.
    Wait(5.0f);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(Find(LikeItDialog::ObjectName), nullptr);
    EXPECT_TRUE(GameSession::Current()->LikeItOfferDismissed);
}

TEST_F(LikeItDialogTest, AClosePressedBeforeTheTimerClosesTheDialogOnlyOnce) {
    LikeItDialog& dialog = Shown();
    dialog.LikeButton()->InvokePress();
    // Held weakly because the closing dialog may not be asked for its burst any more; the handle
    // also tells whether the object is still alive.
    const platform::WeakHandle<platform::SceneObject> confetti(dialog.Confetti());
    Wait(1.0f);
    ScreenFixture::Tap(WorldOf(*dialog.Object().FindChild("CloseButton")));
    EXPECT_EQ(answers, std::vector<DialogResult>{DialogResult::Positive}) << "the like made Positive the default";
    Wait(0.6f);
    ASSERT_NE(confetti.Get(), nullptr);
    EXPECT_EQ(confetti->Layer(), 0) << "the burst goes on in the game's view";
    // 7.6 s after the press, well beyond the 4 s at which the timer would have given a second
    // answer.
    Wait(6.0f);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(Find(LikeItDialog::ObjectName), nullptr);
}

TEST_F(LikeItDialogTest, ClosingWithoutALikeOnlyDismissesTheOfferForThisGame) {
    Shown();
    // The back key answers Cancel here, since without a like the default was not changed to
    // Positive.
    BackKey();
    Wait(1.0f);
    EXPECT_EQ(answers, std::vector<DialogResult>{DialogResult::Cancel});
    EXPECT_FALSE(Player::RealPlayer().IsApplicationLiked());
    EXPECT_TRUE(Like().Locked());
    EXPECT_TRUE(GameSession::Current()->LikeItOfferDismissed);
    EXPECT_EQ(pagesOpened, 0);
}

TEST_F(LikeItDialogTest, WithoutCardViewsTheCardStaysFaceDownAndTheErrorIsLogged) {
    ICardViews::Install(nullptr);
    LikeItDialog& dialog = Shown();
    // Capturing starts after the dialog is up, so the single entry expected below belongs to the
    // like.
    platform::LogCapture log;
    dialog.LikeButton()->InvokePress();
    Wait(1.5f);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].message.find("no card views"), std::string::npos);
    EXPECT_EQ(Like().Level(), 1) << "the card is unlocked all the same";
    // Puts the fixture's recorder back, as it was when the test began.
    ICardViews::Install(&views);
}

}  // namespace
}  // namespace Alpha::test
