/*
 * Runs the turn's checks against real dialogs and answers them by taps, then looks at the money,
 * the stars and whether the game was ended. The rules reach the dialogs and a recorder through
 * `neighbours`; a dialog's answer goes back to the rules, which may open the next dialog or call
 * EndGame. A test sets up the session and profile, calls CheckTurnConditions, and uses Opened() to
 * wait for a dialog before it touches it. The current session is static, so the fixture sets it up
 * and clears it.
 */
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/turn/TurnRules.hpp"
#include "core/world/Region.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "screens/shell/DialogButton.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/PopupDialog.hpp"
#include "screens/shell/TurnDialogs.hpp"
#include "tests/support/NullTurnNeighbours.hpp"
#include "tests/support/ScreenFixture.hpp"
#include "platform/sprites/BaseSprite.hpp"
#include "platform/sprites/SpriteDefinition.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KSpriteButton.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Alpha::test {
namespace {

// Keeps one entry for each end of the game, true for a revolution. An empty list means that the
// game goes on.
class RecordingEnd final : public Testing::NullTurnNeighbours {
public:
    void EndGame(bool revolution) override { Ends.push_back(revolution); }
    std::vector<bool> Ends;
};

// The real turn rules with the real dialogs, answered by taps as a player would.
class TurnDialogsTest : public Testing::ScreenFixture {
protected:
    TurnDialogsTest() {
        GameSession::SetCurrent(std::make_unique<GameSession>());
        Player::RealPlayer().SetUnclesMoneyUsed(true);
    }
    ~TurnDialogsTest() override { GameSession::SetCurrent(nullptr); }

    static GameSession& Session() { return *GameSession::Current(); }
    // The open dialog, once it has finished opening.
    PopupDialog& Opened() {
        // A dialog still opening is not ready for a tap. The expectation alone would let the test
        // run on after a timeout, so the check below stops it.
        EXPECT_TRUE(FramesUntil([] {
            const Dialog* dialog = DialogsPool::Current()->CurrentDialog();
            return dialog != nullptr && !dialog->isOpening;
        }));
        // A cast from null gives null, so the one test below covers both no dialog and a dialog of
        // another kind.
        auto* dialog = dynamic_cast<PopupDialog*>(DialogsPool::Current()->CurrentDialog());
        if (dialog == nullptr) {
            throw std::runtime_error("no popup dialog is open");
        }
        return *dialog;
    }
    void TapButton(const KButton& button) {
        Tap(WorldOf(button.Object()));
        // Leaves time for the dialog to close and for its answer to be acted on before the next
        // check.
        Seconds(1);
    }

    TurnDialogs dialogs;
    RecordingEnd others;
    // The real dialogs take the second place and the recorder the others. Members are built in the
    // order they are declared, so `dialogs` and `others` must stay above this and `rules` below
    // it.
    TurnNeighbours neighbours{others, dialogs, others, others, others, others, others};
    TurnRules rules{neighbours};
};

TEST_F(TurnDialogsTest, TheFatalAttemptsCloseButtonLeadsToTheRevolution) {
    Session().World().Home().AddEvent(RegionEvent::Types::Assassination, 2);
    rules.CheckTurnConditions();
    PopupDialog& attempt = Opened();
    EXPECT_EQ(attempt.YesButton->CurrentResource(), DialogButton::Resource::Stars);
    ASSERT_NE(attempt.CloseButton, nullptr);
    // Closing the offer counts as refusing it, and the revolution's dialog follows.
    TapButton(*attempt.CloseButton);
    PopupDialog& revolution = Opened();
    EXPECT_EQ(revolution.Art->Sprite()->CurrentSprite()->name, "Revolution");
    // The revolution's dialog is open but the game has not ended yet; that takes a press on its
    // button.
    EXPECT_TRUE(others.Ends.empty());
    TapButton(*revolution.YesButton);
    EXPECT_EQ(others.Ends, std::vector<bool>{true});
    EXPECT_EQ(DialogsPool::Current()->CurrentDialog(), nullptr);
}

TEST_F(TurnDialogsTest, HiringSecurityForStarsSavesTheRuler) {
    Player::RealPlayer().SetStarCoins(150);
    Region& home = Session().World().Home();
    home.AddEvent(RegionEvent::Types::Assassination, 2);
    rules.CheckTurnConditions();
    TapButton(*Opened().YesButton);
    // 150 stars less the price of 100. The session keeps its own count of what was spent, checked
    // next.
    EXPECT_EQ(Player::RealPlayer().StarCoins(), 50);
    EXPECT_EQ(Session().CoinsSpend, 100);
    EXPECT_TRUE(home.Events.empty());
    EXPECT_TRUE(others.Ends.empty());
}

TEST_F(TurnDialogsTest, AnEmptyTreasuryIsBoughtBackWithStarsOrEndsInRevolution) {
    // Exactly the price of the loan, so a balance equal to the cost must be enough and leaves 0.
    Player::RealPlayer().SetStarCoins(100);
    // The treasury counts as empty at 0 already, not just below it; the second round uses -5.
    Session().SetMoney(0);
    rules.CheckTurnConditions();
    PopupDialog& loan = Opened();
    EXPECT_EQ(loan.YesButton->Cost(), 100);
    TapButton(*loan.YesButton);
    EXPECT_EQ(Session().Money(), 1000000);
    EXPECT_EQ(Player::RealPlayer().StarCoins(), 0);

    Session().SetMoney(-5);
    rules.CheckTurnConditions();
    // Called for its wait alone, so that the back key meets a dialog that has finished opening.
    Opened();
    BackKey();
    Seconds(1);
    // The back key has refused the loan, so the dialog found here is the revolution's and its
    // button ends the game.
    TapButton(*Opened().YesButton);
    EXPECT_EQ(others.Ends, std::vector<bool>{true}) << "the refused loan is a revolution";
}

// With no reward dialogs installed the turn goes on at once, with one logged line; the real
// dialogs are tested with the quests' screens.
TEST_F(TurnDialogsTest, TheRewardDialogsAnswerAtOnceWhileNoneAreInstalled) {
    std::vector<DialogResult> answers;
    const auto record = [&](DialogResult result) { answers.push_back(result); };
    platform::LogCapture log;
    // No frame runs between these calls and the checks, so an answer given later would be missed
    // and fail the test.
    dialogs.CreateRegionInvadedReward(5000, record);
    dialogs.CreateScenarioDefeat(record);
    dialogs.ShowWorldDomination();
    // Three lines but two answers: world domination takes no callback and so has none to give.
    ASSERT_EQ(log.Entries().size(), 3u);
    EXPECT_EQ(answers, (std::vector<DialogResult>{DialogResult::Cancel, DialogResult::Cancel}));
    EXPECT_EQ(DialogsPool::Current()->CurrentDialog(), nullptr);
}

}  // namespace
}  // namespace Alpha::test
