/*
 * Feeds steps to the tutor's presenter and checks what it shows as simulated time passes. A step
 * added to an idle presenter goes on show at once and leaves the Steps queue, while later ones
 * wait there until a tap or the back key dismisses the cloud. Most checks are therefore about
 * timing: when a cloud leaves, when its callback runs, when the next one appears and when touch
 * comes back. The presenter ends after its last step, so tests look at Current() or at references
 * taken earlier to tell a live presenter from one that is leaving.
 */
#include "core/DialogResult.hpp"
#include "core/LangLibrary.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "screens/shell/BackButtonHelper.hpp"
#include "screens/shell/DialogButton.hpp"
#include "screens/shell/Dialogs.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/PopupDialog.hpp"
#include "screens/shell/TalkCloud.hpp"
#include "screens/shell/TutorialControl.hpp"
#include "screens/shell/TutorialHand.hpp"
#include "tests/screens/TutorialTestSupport.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Alpha::test {
namespace {

// Adds shortcuts to the shared tutorial fixture. Its waits are tied to the animation lengths, so a
// changed duration in the tutor or cloud has to be matched here.
class TutorialControlTest : public TutorialTest {
protected:
    // Asks for the instance at every call, so the answer can change once a presenter starts
    // closing. Tests that need to follow one particular presenter keep the reference instead.
    TutorialControl& Tutor() { return TutorialControl::Instance(); }
    // Cloud must not be null here, which is why tests that have waited for a new cloud assert it
    // first. The cast is unchecked and relies on the tutor filling its clouds with a KText.
    static std::string CloudText(const TutorialControl& tutor) {
        return static_cast<KText*>(tutor.Cloud->Content)->Text();
    }
    // The entry animation (0.5 s) and the cloud's pop-in (0.5 s), with a frame to spare.
    void WaitShown() { Wait(1.1f); }
};

TEST_F(TutorialControlTest, TheKeyHasAtLeastTwoDigitsAndTheTextIsReadWhenTheStepIsAdded) {
    EXPECT_EQ(TutorialControl::TextKey(7), "Tutorial.Text07");
    EXPECT_EQ(TutorialControl::TextKey(67), "Tutorial.Text67");
    Tutor().AddStep(1);
    Tutor().AddStep(7);
    // Step 1 is already on show and out of the queue, so only step 7 is left waiting.
    ASSERT_EQ(Tutor().Steps.size(), 1u);
    EXPECT_EQ(Tutor().Steps.front().Text, LangLibrary::GetText("Tutorial.Text07"));
    // The comparison above would also hold if GetText merely handed the key back on both sides;
    // this line rules that out.
    EXPECT_NE(Tutor().Steps.front().Text, "Tutorial.Text07") << "the built texts have it";
    EXPECT_EQ(CloudText(Tutor()), LangLibrary::GetText("Tutorial.Text01"));
}

// An empty step number must leave no trace but the log entry: nothing waits in the queue and no
// cloud is made.
TEST_F(TutorialControlTest, AMissingStepIsLoggedAndNothingIsQueued) {
    platform::LogCapture log;
    Tutor().AddStep(std::nullopt);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Trying to show Tutorial with empty data!");
    EXPECT_TRUE(Tutor().Steps.empty());
    EXPECT_EQ(Tutor().Cloud, nullptr);
}

// The world map's five opening steps: the tutor animates in once, each press shows the next
// step after the cloud's 0.4 s exit and a 1 s wait, the fifth press runs its callback at
// once and the tutor leaves.
TEST_F(TutorialControlTest, FiveStepsShowOneAfterAnotherAndTheTutorLeavesAfterTheLast) {
    std::vector<int> dismissed;
    for (int step = 1; step <= 5; ++step) {
        // step is captured by value because the callbacks run long after this loop has ended;
        // dismissed outlives them and can be taken by reference.
        Tutor().AddStep(step, [&dismissed, step] { dismissed.push_back(step); });
    }
    TutorialControl& tutor = Tutor();
    ASSERT_NE(tutor.Man(), nullptr);
    EXPECT_EQ(tutor.Man()->transform().LocalScale().x, 0.0f) << "the tutor grows in";
    EXPECT_EQ(tutor.Steps.size(), 4u);
    WaitShown();
    EXPECT_FLOAT_EQ(tutor.Man()->transform().LocalScale().x, 1.0f);

    for (int step = 2; step <= 5; ++step) {
        Tap();
        EXPECT_EQ(tutor.Cloud, nullptr) << "between two steps";
        // After the tap that dismisses step 1, step is 2 and the list must still be empty (2 - 2 =
        // 0), as that callback runs only once the cloud has gone.
        EXPECT_EQ(dismissed.size(), static_cast<std::size_t>(step - 2)) << "the callback waits for the cloud";
        // The next cloud is due 1.4 s after the tap (0.4 s exit and 1 s wait). The check at 1.0 s
        // falls before it and the one at 1.5 s after it.
        Wait(1.0f);
        EXPECT_EQ(tutor.Cloud, nullptr) << "still in the 1 s wait";
        Wait(0.5f);
        ASSERT_NE(tutor.Cloud, nullptr) << step;
        EXPECT_EQ(dismissed.back(), step - 1);
        EXPECT_EQ(CloudText(tutor), LangLibrary::GetText(TutorialControl::TextKey(step)));
        EXPECT_FLOAT_EQ(tutor.Man()->transform().LocalScale().x, 1.0f) << "only the cloud animates in";
        // Lets the new cloud finish its 0.5 s pop-in. Touch is off until then, so an earlier tap
        // would not dismiss it.
        Wait(0.6f);
    }
    // Press and release are split here so that the callback and the closing state can be checked
    // before the finger lifts.
    Press(Centre);
    EXPECT_EQ(dismissed, (std::vector<int>{1, 2, 3, 4, 5})) << "the last callback runs at the press";
    EXPECT_TRUE(tutor.IsClosing());
    Release(Centre);
    Wait(2.0f);
    // The 2 s wait has ended the presenter, so tutor must not be used from here on; Current() and
    // the search by name look for it without the old reference.
    EXPECT_EQ(TutorialControl::Current(), nullptr);
    EXPECT_EQ(Find(TutorialControl::ObjectName), nullptr);
    EXPECT_TRUE(Touch());
}

// The last step's callback runs at the press, before the presenter settles on leaving. As the
// callback has queued step 2 by then, the presenter stays open with the old cloud, and a second
// tap is needed to move on to the new step.
TEST_F(TutorialControlTest, ALastStepWhoseCallbackQueuesMoreKeepsThePresenterAndItsCloud) {
    Tutor().AddStep(1, [this] { Tutor().AddStep(2); });
    WaitShown();
    TutorialControl& tutor = Tutor();
    // Kept to compare identity: an equal pointer after the tap shows that the cloud was neither
    // removed nor rebuilt.
    TalkCloud* first = tutor.Cloud;
    Tap();
    Wait(2.0f);
    EXPECT_FALSE(tutor.IsClosing());
    EXPECT_EQ(tutor.Cloud, first) << "the dismissed cloud stays";
    EXPECT_EQ(tutor.Steps.size(), 1u);
    Tap();
    Wait(2.0f);
    ASSERT_NE(tutor.Cloud, nullptr);
    EXPECT_EQ(CloudText(tutor), LangLibrary::GetText("Tutorial.Text02"));
    EXPECT_EQ(&TutorialControl::Instance(), &tutor);
}

// The unflipped first step puts the tutor at the right edge and the flipped second one puts its
// cloud at the left. The man himself does not move, because he is placed only when he comes in.
TEST_F(TutorialControlTest, TheFirstStepPlacesTheTutorAndALaterFlipMovesOnlyItsCloud) {
    Tutor().AddStep(1);
    Tutor().AddStep(2, true, std::nullopt, false, {}, {});
    TutorialControl& tutor = Tutor();
    const float right = Help::TargetScreenMax().x;
    const float left = Help::TargetScreenZero().x;
    const float width = Help::TargetScreenSize().x;
    EXPECT_FLOAT_EQ(tutor.Man()->transform().Position().x, right);
    EXPECT_FLOAT_EQ(tutor.Man()->transform().Position().z, TutorialControl::POS_Z);
    // The cloud starts 5% of the screen width in from the edge: on a screen 640 wide that is 32
    // units, so x is 608 when the right edge is at 640.
    EXPECT_FLOAT_EQ(tutor.Cloud->transform().Position().x, right - 0.05f * width);
    EXPECT_FLOAT_EQ(tutor.Cloud->transform().Position().z, TutorialControl::POS_Z - 0.1f);
    EXPECT_EQ(tutor.Arrow()->transform().LocalPosition().x, -150.0f);
    EXPECT_EQ(tutor.Object().Layer(), TutorialControl::LAYER);
    EXPECT_EQ(tutor.Cloud->Layer(), TutorialControl::LAYER);
    EXPECT_EQ(tutor.Cloud->Content->Layer(), TutorialControl::LAYER);
    WaitShown();
    Tap();
    Wait(2.0f);
    ASSERT_NE(tutor.Cloud, nullptr);
    EXPECT_FLOAT_EQ(tutor.Man()->transform().Position().x, right) << "the tutor stays where he came in";
    EXPECT_FLOAT_EQ(tutor.Cloud->transform().Position().x, left + 0.05f * width);
    EXPECT_EQ(tutor.Arrow()->transform().LocalPosition().x, 150.0f);
    // The arrow changes sides from -150 to 150 and its sprite is mirrored with it, so both have to
    // follow the flip.
    EXPECT_EQ(tutor.Arrow()->Sprite()->Scale().x, -1.0f);
}

TEST_F(TutorialControlTest, TheBackKeyDismissesLikeAPressAndDoesNothingBetweenSteps) {
    std::vector<int> dismissed;
    Tutor().AddStep(1, [&] { dismissed.push_back(1); });
    Tutor().AddStep(2, [&] { dismissed.push_back(2); });
    Tutor().AddStep(3, [&] { dismissed.push_back(3); });
    TutorialControl& tutor = Tutor();
    WaitShown();
    // The presenter sits last in the list of catchers while it shows a step, ahead of nothing else
    // that could have been registered after it.
    EXPECT_EQ(BackButtonHelper::Instance()->Catchers().back(), &tutor);
    BackKey();
    EXPECT_EQ(tutor.Cloud, nullptr);
    BackKey();
    Wait(0.8f);
    BackKey();
    // Steps 2 and 3 are both still waiting. Had one of the two extra key presses counted, a step
    // would have been skipped or its callback run early.
    EXPECT_EQ(tutor.Steps.size(), 2u) << "pressed between two steps the key changes nothing";
    Wait(1.0f);
    ASSERT_NE(tutor.Cloud, nullptr);
    EXPECT_EQ(dismissed, std::vector<int>{1});
    EXPECT_EQ(CloudText(tutor), LangLibrary::GetText("Tutorial.Text02"));
    // The second cloud appears about 1.4 s after the first key press and pops in until about 1.9
    // s. At this point 1.8 s have passed, so the extra wait lets it finish before the next press.
    Wait(0.6f);
    BackKey();
    Wait(2.0f);
    BackKey();
    EXPECT_EQ(dismissed, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(tutor.IsClosing());
    EXPECT_TRUE(BackButtonHelper::Instance()->Catchers().empty()) << "the closing presenter lets the key go";
}

// A step added while the presenter closes would go down with it: it starts a fresh one.
TEST_F(TutorialControlTest, AStepAddedWhileThePresenterClosesShowsOnAFreshOne) {
    Tutor().AddStep(1);
    WaitShown();
    TutorialControl& closing = Tutor();
    // This was the only step, so the tap starts the closing at once and the presenter is still
    // alive when the next step arrives.
    Tap();
    ASSERT_TRUE(closing.IsClosing());
    Tutor().AddStep(2);
    TutorialControl& fresh = Tutor();
    EXPECT_NE(&fresh, &closing);
    ASSERT_NE(fresh.Cloud, nullptr);
    EXPECT_EQ(CloudText(fresh), LangLibrary::GetText("Tutorial.Text02"));
    // Long enough for the old presenter to leave completely. From here only fresh may be used, and
    // the old one's teardown must not clear the registration that now belongs to the new one.
    Wait(2.0f);
    EXPECT_EQ(TutorialControl::Current(), &fresh);
    EXPECT_NE(fresh.Cloud, nullptr) << "the old presenter's end leaves the new one alone";
}

TEST_F(TutorialControlTest, AStepWithATargetShowsTheHandThatOutlivesThePresenter) {
    Tutor().AddStep(5, platform::Vector3{200, 300, 0}, {});
    ASSERT_NE(TutorialHand::Instance(), nullptr);
    // The hand takes x and y from the target but stands at z -5, although the target was given
    // with z 0.
    EXPECT_EQ(TutorialHand::Instance()->transform().Position(), (platform::Vector3{200, 300, -5}));
    WaitShown();
    Tap();
    Wait(2.0f);
    EXPECT_EQ(TutorialControl::Current(), nullptr);
    // Hiding the hand is the job of a step's callback. This step was given an empty one, so the
    // hand is still registered after the presenter has gone.
    EXPECT_NE(TutorialHand::Instance(), nullptr) << "the last step's callback did not hide it";
}

// Touch is off from the start of each cloud animation to its end, the wait included.
TEST_F(TutorialControlTest, TouchIsOffExactlyWhileACloudAnimates) {
    Tutor().AddStep(1);
    Tutor().AddStep(2);
    Wait(0.3f);
    EXPECT_TRUE(Touch()) << "the tutor grows in with touch on";
    Wait(0.4f);
    EXPECT_FALSE(Touch()) << "the cloud pops in";
    Wait(0.4f);
    EXPECT_TRUE(Touch());
    Tap();
    EXPECT_FALSE(Touch());
    Wait(1.0f);
    EXPECT_FALSE(Touch()) << "the 1 s wait";
    Wait(0.4f);
    EXPECT_FALSE(Touch()) << "the next cloud pops in";
    Wait(0.6f);
    EXPECT_TRUE(Touch());
}

// At 0.7 s the cloud is halfway through its pop-in and holds touch off. Destroying the presenter
// means that animation never reaches its end, so the teardown has to give touch back or the screen
// would stay deaf.
TEST_F(TutorialControlTest, ACloudDestroyedMidAnimationGivesTouchBack) {
    Tutor().AddStep(1);
    Wait(0.7f);
    ASSERT_FALSE(Touch());
    platform::DestroyImmediate(&Tutor().Object());
    EXPECT_TRUE(Touch());
}

// The tutor explains a dialog that opens under him (the reward after a won war): his tap
// comes first, and the dialog's button under his cloud stays unpressed.
TEST_F(TutorialControlTest, ATapOverADialogOpenedUnderTheTutorDismissesHisCloud) {
    std::vector<DialogResult> answers;
    Tutor().AddStep(1);
    Tutor().AddStep(2);
    WaitShown();
    PopupDialog& dialog = Dialogs::ExitGame([&answers](DialogResult answer) { answers.push_back(answer); });
    DialogsPool::Current()->ShowDialog(dialog);
    Wait(1.0f);
    ASSERT_NE(Tutor().Cloud, nullptr);
    // The fixture's own Tap() takes no point and hides the base overload, so the base class is
    // named to tap at the dialog's button.
    ScreenFixture::Tap(WorldOf(dialog.YesButton->Object()));
    EXPECT_EQ(Tutor().Cloud, nullptr) << "the cloud is dismissed";
    EXPECT_TRUE(answers.empty()) << "the dialog heard nothing";
    Wait(2.0f);
    ASSERT_NE(Tutor().Cloud, nullptr);
    EXPECT_EQ(CloudText(Tutor()), LangLibrary::GetText("Tutorial.Text02"));
}

}  // namespace
}  // namespace Alpha::test
