// The quest panel's state machine: opening and closing, the drag, the rows' queues, the
// bonus with its auto-close, the back key and the scenario suppression.

#include "core/session/GameSession.hpp"
#include "core/session/Scenarios.hpp"
#include "platform/gestures/PanGesture.hpp"
#include "quests/QuestControlBar.hpp"
#include "quests/QuestControlItem.hpp"
#include "quests/QuestPanelNeighbour.hpp"
#include "screens/shell/TutorialControl.hpp"
#include "tests/quests/QuestScreenTest.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Alpha::Testing {
namespace {

// Adds shortcuts to the panel fixture for a full opening, a row's completion stamp and a running
// scenario. Panel() gives the panel under test, and Frames(n) lets the slides and flips run.
class QuestControlTest : public QuestScreenTest {
protected:
    // Opens with the slide and waits until it has ended.
    void Open() {
        Panel().Show(true);
        // Show(true) only starts the slide, and three frames bring it to its end, so a test that
        // calls this begins with the panel at rest.
        Frames(3);
    }
    // Looks the row up afresh on each call, because a refresh can put a different row object into
    // the slot and a pointer kept from before would miss the new stamp.
    bool StampShown(int slot) {
        return Panel().Item(slot).Object().FindChild("CompletedBack")->ActiveSelf();
    }
    // Makes scenario 0 the current session and hands its ownership to GameSession. Whether this
    // runs before or after the first Panel() call decides which case a test covers.
    static void PlayScenario() {
        GameSession::SetCurrent(std::make_unique<GameSession>(Scenarios::FindScenario(0)));
    }
};

TEST_F(QuestControlTest, ItIsBuiltClosedBeyondTheRightEdgeWithItsButtonHidden) {
    QuestControl& panel = Panel();
    EXPECT_EQ(panel.Object().Name(), "QuestControl");
    EXPECT_TRUE(panel.Object().IsPersistent());
    // The closed panel rests one unit past the screen's right edge and opens by 480 to the left:
    // with an edge at 640, MaxX would be 641 and MinX 161.
    EXPECT_FLOAT_EQ(panel.MaxX(), Help::TargetScreenMax().x + 1);
    EXPECT_FLOAT_EQ(panel.MinX(), panel.MaxX() - 480);
    EXPECT_FLOAT_EQ(PanelX(), panel.MaxX());
    EXPECT_FALSE(BackActive());
    EXPECT_FALSE(panel.ButtonVisible());
    EXPECT_FALSE(panel.Button().Object().ActiveSelf());
    EXPECT_EQ(&QuestControl::Instance(), &panel);
    // The rows stand 165 units apart, from -5 to -170 to -335.
    const std::vector<float> rows{-5, -170, -335};
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_FLOAT_EQ(panel.Item(slot).transform().LocalPosition().y, rows[slot]);
    }
    EXPECT_EQ(panel.Object().FindChild("Back/caption")->GetComponent<KText>()->Text(), "DAILY QUESTS");
}

TEST_F(QuestControlTest, TheFirstOpeningTeachesTheQuestsOnce) {
    Player::RealPlayer().SetQuestsTutorialEnabled(true);
    Open();
    EXPECT_FALSE(Player::RealPlayer().QuestsTutorialEnabled());
    TutorialControl* tutor = TutorialControl::Current();
    ASSERT_NE(tutor, nullptr);
    ASSERT_EQ(tutor->Steps.size(), 1u) << "the first lesson is on screen, the second waits";
    EXPECT_EQ(tutor->Steps.front().Text, "New quests arrive every day. Allow notifications and I will remind you.");
    EXPECT_TRUE(tutor->Steps.front().CallBack) << "the permission is asked when the second lesson is read";

    // Hiding without the slide leaves nothing to wait for, so the second opening can follow at
    // once. The flag cleared by the first opening is what keeps the step count at 1.
    Panel().Hide(false);
    Open();
    EXPECT_EQ(tutor->Steps.size(), 1u) << "no lesson again";
}

TEST_F(QuestControlTest, ARowWithoutAQuestShowsOnlyTheWaitingLabel) {
    // No quest has been given here, so the slot is empty and each part that belongs to a quest has
    // to be off.
    QuestControlItem& row = Panel().Item(1);
    EXPECT_EQ(row.Object().FindChild("questText")->GetComponent<KText>()->Text(), "A new quest is on its way…");
    for (const char* part : {"counterIcon", "counterText", "rewardBack", "CompletedBack"}) {
        EXPECT_FALSE(row.Object().FindChild(part)->ActiveSelf()) << part;
    }
}

TEST_F(QuestControlTest, ItSlidesOpenAndClosedAndRegistersForTheBackKeyWhileOpen) {
    Panel().Show(true);
    EXPECT_TRUE(Panel().InProgress());
    // The back is active from the first moment of the slide, before any frame has run, and is
    // switched off again once the closing slide is over.
    EXPECT_TRUE(BackActive());
    Frames(3);
    EXPECT_FALSE(Panel().InProgress());
    EXPECT_FLOAT_EQ(PanelX(), Panel().MinX());
    EXPECT_EQ(BackButtonHelper::Instance()->Catchers().back(), &Panel());

    BackKey();
    Frames(3);
    EXPECT_FLOAT_EQ(PanelX(), Panel().MaxX());
    EXPECT_FALSE(BackActive());
    EXPECT_TRUE(BackButtonHelper::Instance()->Catchers().empty());
}

TEST_F(QuestControlTest, AQuestCompletedWhileClosedOpensThePanelAndStampsItsRowAfterTheSlide) {
    GiveThree();
    // Called for its effect: the panel has to exist, still closed and with the quests already
    // given, before the completion arrives.
    Panel();
    Complete(1);
    EXPECT_TRUE(Panel().IsOpen());
    EXPECT_FALSE(StampShown(1));
    Frames(3);
    // The slide has ended; the refresh due at once flips the row in its completed form.
    Frames(1);
    // InProgress covers the row's flip as well as the slide. Three frames of slide, one that
    // starts the flip and four that finish it make the eight frames the next test waits in one go.
    EXPECT_TRUE(Panel().InProgress());
    Frames(4);
    EXPECT_FALSE(Panel().InProgress());
    EXPECT_TRUE(StampShown(1));
    EXPECT_EQ(Panel().Bar().StarsCount(), 1);
    EXPECT_FALSE(StampShown(0));
}

TEST_F(QuestControlTest, AReplacedRowTakesItsSlotsPlaceAmongTheRows) {
    GiveThree();
    Panel();
    Complete(0);
    Frames(8);
    ASSERT_TRUE(StampShown(0));
    // Collects the rows in child order and compares them by address. A replacement merely appended
    // at the end would give slots 1, 2, 0 and fail, though each row by itself would be right.
    std::vector<const QuestControlItem*> rows;
    for (const platform::SceneObject* child : Panel().Object().FindChild("Back")->Children()) {
        if (child->Name() == "Item") {
            rows.push_back(child->GetComponent<QuestControlItem>());
        }
    }
    EXPECT_EQ(rows, (std::vector<const QuestControlItem*>{&Panel().Item(0), &Panel().Item(1), &Panel().Item(2)}));
}

TEST_F(QuestControlTest, TheThirdCompletionOpensTheChestAndClosesThePanelFourSecondsLater) {
    GiveThree();
    Open();
    // All three completions arrive within one frame, so the rows have to queue their flips, yet
    // the auto-close is armed at once, before any star has been counted.
    Complete(0);
    Complete(1);
    Complete(2);
    EXPECT_TRUE(Panel().AutoCloseEnabled());
    bool hidden = false;
    // While the auto-close is armed the request waits for it, and its callback comes then.
    Panel().Hide(true, [&hidden] { hidden = true; });
    Frames(4);
    EXPECT_EQ(Panel().Bar().StarsCount(), 3);
    EXPECT_TRUE(Panel().IsOpen());
    EXPECT_FALSE(hidden);
    // Together with the four frames above this outlasts the delay. IsOpen is already false when
    // the closing slide still needs its own three frames, and the callback is checked after those.
    Frames(12);
    EXPECT_FALSE(Panel().IsOpen());
    Frames(3);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(BackActive());
    EXPECT_FLOAT_EQ(Panel().Bar().transform().LocalPosition().x, 60);
    EXPECT_EQ(Panel().Object().FindChild("Back/description")->GetComponent<KText>()->Text(),
              "All done for today! New quests arrive every morning at 4:00.");
}

TEST_F(QuestControlTest, WhileTheAutoCloseIsArmedTapsAndTheBackKeyLeaveThePanelOpen) {
    GiveThree();
    Open();
    // Arms the auto-close directly, without completing quests, so no row flips and only the tap
    // and the back key could move the panel.
    Panel().AllQuestsCompleted(0);
    Tap({100, 600, 0});
    BackKey();
    Frames(1);
    EXPECT_TRUE(Panel().IsOpen());
    // The position is checked besides the flag, since a closing slide that had begun would take
    // the panel away from MinX.
    EXPECT_FLOAT_EQ(PanelX(), Panel().MinX());
}

TEST_F(QuestControlTest, ATapAnywhereClosesTheOpenPanel) {
    Open();
    Tap({100, 600, 0});
    Frames(3);
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_FLOAT_EQ(PanelX(), Panel().MaxX());
}

TEST_F(QuestControlTest, ANewDayWaitsForTheRefreshWhileOpenAndChangesAtOnceWhileClosed) {
    Open();
    Give(0, 5);
    Panel().SetQuestReplaced(0);
    QuestControlItem* before = &Panel().Item(0);
    EXPECT_EQ(&Panel().Item(0), before);
    Frames(4);
    // An open panel swaps in a new row object at its refresh, so a changed address shows that the
    // replacement took place.
    EXPECT_NE(&Panel().Item(0), before);

    Panel().Hide(false);
    Give(2, 5);
    QuestControlItem* closedRow = &Panel().Item(2);
    // No frame runs after this call. The closed panel fills the existing row in place, so its
    // address stays the same while the counter appears at once.
    Panel().SetQuestReplaced(2);
    EXPECT_EQ(&Panel().Item(2), closedRow);
    EXPECT_TRUE(closedRow->Object().FindChild("counterText")->ActiveSelf());
}

// The parameters are the pull to the left, the last move (positive to the right, negative to the
// left) and whether the panel should end up open.
class QuestPanelDragTest : public QuestControlTest,
                           public ::testing::WithParamInterface<std::tuple<float, float, bool>> {};

// Dragged from the pin button by `pull` units to the left in slow steps, then, when `flick`
// is not 0, moved by it in one last move before the release: a move of 5 or more decides by
// its direction, else the midpoint does.
TEST_P(QuestPanelDragTest, TheReleaseOpensOrClosesThePanel) {
    const auto [pull, flick, open] = GetParam();
    // The button starts hidden, so it has to be shown before a drag can begin on it.
    Panel().ShowButton(false);
    // Each later mouse position is worked out from this starting point, not from where the button
    // is at the time, so the panel's own movement can't bend the gesture.
    const platform::Vector3 start = Panel().Button().transform().Position();
    Mouse().ButtonDown(ScreenOf(start));
    Frames(1);
    // Steps of 4 stay below the 5 that count as a direction. Each pull used is a multiple of 4, so
    // the loop's last step lands exactly on it.
    for (float moved = 4; moved <= pull; moved += 4) {
        Mouse().Moved(ScreenOf(start - platform::Vector3{moved, 0, 0}));
        Frames(1);
    }
    // With pull 440 and flick 10 the release is 430 left of the start, a move to the right; with
    // 100 and -10 it is 110 left, a move further left.
    const platform::Vector3 last = start - platform::Vector3{pull - flick, 0, 0};
    if (flick != 0) {
        Mouse().Moved(ScreenOf(last));
        Frames(1);
    }
    Mouse().ButtonUp(ScreenOf(last));
    Frames(4);
    EXPECT_EQ(Panel().IsOpen(), open);
    EXPECT_FLOAT_EQ(PanelX(), open ? Panel().MinX() : Panel().MaxX());
    EXPECT_EQ(BackActive(), open);
}

// Half of the 480 travel is 240, so a slow pull of 300 opens and one of 200 closes. The two flicks
// go against the midpoint: 430 out still closes and 110 out still opens.
INSTANTIATE_TEST_SUITE_P(Releases, QuestPanelDragTest,
                         ::testing::Values(std::tuple{300.0f, 0.0f, true}, std::tuple{200.0f, 0.0f, false},
                                           std::tuple{440.0f, 10.0f, false}, std::tuple{100.0f, -10.0f, true}));

TEST_F(QuestControlTest, OpeningByADragTwiceLeavesOneBackKeyEntry) {
    Panel().ShowButton(false);
    Panel().SetVisible(true, false, true);
    Panel().SetVisible(true, false, true);
    // One hide has to undo both openings. If each opening had registered the panel again, one
    // entry would be left behind here.
    Panel().SetVisible(false, false);
    EXPECT_TRUE(BackButtonHelper::Instance()->Catchers().empty());
}

TEST_F(QuestControlTest, DuringAScenarioNeitherThePanelNorItsButtonShowsButCallbacksRun) {
    Panel();
    PlayScenario();
    int called = 0;
    Panel().Show(false, [&called] { ++called; });
    Panel().SetButtonVisible(true, false, false, [&called] { ++called; });
    Panel().ShowButton(true);
    // No frame has run, so both callbacks came straight from the suppressed calls; a caller that
    // waits for its callback is not left hanging by a scenario.
    EXPECT_EQ(called, 2);
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_FALSE(Panel().ButtonVisible());
}

TEST_F(QuestControlTest, APanelBuiltDuringAScenarioStillStartsHidden) {
    // The scenario starts before the panel is first asked for, the reverse of the test above, so
    // the hidden start can't depend on a panel built earlier.
    PlayScenario();
    EXPECT_FALSE(BackActive());
    EXPECT_FALSE(Panel().Button().Object().ActiveSelf());
}

TEST_F(QuestControlTest, TheDelegateShowsTheButtonOnlyAfterTheMainTutorial) {
    QuestPanelNeighbour neighbour;
    Player::RealPlayer().SetMapTutorialEnabled(true);
    neighbour.QuestControlButtonVisible(true);
    EXPECT_FALSE(Panel().ButtonVisible());
    Player::RealPlayer().SetMapTutorialEnabled(false);
    Player::RealPlayer().SetAudienceTutorialStep(2);
    // The same request is made again once both tutorial values have changed, so only the tutorial
    // state can account for the different answer.
    neighbour.QuestControlButtonVisible(true);
    EXPECT_TRUE(Panel().ButtonVisible());
    neighbour.HideQuestButton(false);
    Frames(1);
    EXPECT_FALSE(Panel().ButtonVisible());
}

}  // namespace
}  // namespace Alpha::Testing
