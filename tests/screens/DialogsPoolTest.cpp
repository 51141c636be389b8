/*
 * Tests the pool that decides which dialog is open, which wait and which return after being
 * covered. Scripted dialogs hold back their motions until the test calls Finish(), so states in
 * the middle of a motion can be inspected. Steps and close answers go into one shared log whose
 * order is the main thing compared. Besides the order, the tests watch what the pool controls
 * along the way: scene touch, the modal camera, back-key entries and the dim behind the dialogs.
 */
#include "game/root/SceneController.hpp"
#include "game/root/SceneTranslatorManager.hpp"
#include "game/root/VerticalSceneTranslator.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/gestures/TouchManager.hpp"
#include "screens/shell/BackButtonHelper.hpp"
#include "screens/shell/Dialog.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/DialogsPoolEffects.hpp"
#include "tests/support/ScreenFixture.hpp"
#include "ui/meshes/RadialGradient.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Alpha::test {
namespace {

// A dialog whose motions wait for the test to end them, recording each step as
// "<name>.<step>" into a shared log.
class ScriptedDialog : public Dialog {
public:
    // Has to run before the first motion, since Begin() writes through this pointer without
    // checking it.
    void Setup(std::vector<std::string>& log) { _log = &log; }

    // The real motion of the base class is stored, not run. It starts when the test calls
    // Finish().
    void AnimateIn() override { Begin("in", [this] { Dialog::AnimateIn(); }); }
    void FastAnimateIn() override { Begin("fastIn", [this] { Dialog::FastAnimateIn(); }); }
    void AnimateOut(CloseBehavior after) override {
        // Hiding under another dialog and leaving for good are logged as different steps, "hide"
        // and "out".
        Begin(after == CloseBehavior::Hide ? "hide" : "out", [this, after] { Dialog::AnimateOut(after); });
    }
    void FastAnimateOut(CloseBehavior after) override {
        Begin("fastOut", [this, after] { Dialog::FastAnimateOut(after); });
    }
    // Ends the motion under way.
    void Finish() {
        // The stored end is moved out and the slot cleared before it runs, so a motion that it
        // starts on this same dialog is kept and not wiped afterwards.
        auto end = std::move(_pending);
        _pending = nullptr;
        ASSERT_TRUE(end) << Object().Name() << " has no motion under way";
        end();
    }
    bool Moving() const { return static_cast<bool>(_pending); }

private:
    void Begin(const char* step, std::function<void()> end) {
        // Logged when the pool asks for the motion, not when the motion ends.
        _log->push_back(Object().Name() + "." + step);
        _pending = std::move(end);
    }

    std::vector<std::string>* _log = nullptr;
    std::function<void()> _pending;
};

class DialogsPoolTest : public Testing::ScreenFixture {
protected:
    DialogsPool& Pool() { return *DialogsPool::Current(); }
    ScriptedDialog& Make(const std::string& name) {
        auto& dialog = platform::SceneObject::Create(name).AddComponent<ScriptedDialog>();
        dialog.Setup(log);
        dialog.OnCloseHandler.Add([this, name](DialogResult result) {
            // The answer is logged as its number: Positive is 0, Negative 1 and Cancel 2.
            log.push_back(name + ".handler" + std::to_string(static_cast<int>(result)));
        });
        return dialog;
    }
    // Opens it to the end of its motion.
    static void Open(ScriptedDialog& dialog) { dialog.Finish(); }
    bool Touch() { return SceneController::Instance()->TouchEnabled(); }
    bool CameraActive() { return Pool().Root().Object().ActiveSelf(); }

    std::vector<std::string> log;
};

TEST_F(DialogsPoolTest, QueuedDialogsOpenInCallOrderAsEachLeaves) {
    ScriptedDialog& a = Make("A");
    ScriptedDialog& b = Make("B");
    ScriptedDialog& c = Make("C");
    for (ScriptedDialog* dialog : {&a, &b, &c}) {
        Pool().ShowDialog(*dialog);
    }
    EXPECT_EQ(Pool().CurrentDialog(), &a);
    // B and C are counted as waiting; the open dialog A is not.
    EXPECT_EQ(Pool().Length(), 2);
    EXPECT_FALSE(b.Visible()) << "waiting dialogs are hidden";
    EXPECT_EQ(b.Object().Parent(), &Pool().Root().Object()) << "every dialog lives under the modal camera";
    EXPECT_FALSE(Touch()) << "touch is off while a dialog opens";
    Open(a);
    EXPECT_TRUE(Touch());
    a.InvokeClosing(DialogResult::Positive);
    EXPECT_FALSE(Touch());
    a.Finish();
    Open(b);
    b.InvokeClosing(DialogResult::Negative);
    b.Finish();
    Open(c);
    c.InvokeClosing(DialogResult::Cancel);
    c.Finish();
    // The handler's entry follows "out" because InvokeClosing starts the motion and then reports
    // the answer. The next dialog's "in" appears once Finish() has let the old one leave.
    EXPECT_EQ(log, (std::vector<std::string>{"A.in", "A.out", "A.handler0", "B.in", "B.out", "B.handler1", "C.in",
                                             "C.out", "C.handler2"}));
    EXPECT_TRUE(Touch()) << "the pool goes idle with touch on";
    EXPECT_FALSE(CameraActive());
    EXPECT_EQ(Pool().Count(), 0);
    EXPECT_EQ(Pool().CurrentDialog(), nullptr);
}

TEST_F(DialogsPoolTest, AnImmediateDialogCoversTheOpenOneWhichComesBackFirst) {
    ScriptedDialog& a = Make("A");
    ScriptedDialog& queued = Make("Q");
    ScriptedDialog& b = Make("B");
    Pool().ShowDialog(a);
    Open(a);
    Pool().ShowDialog(queued);
    // A is open and not closing, so it is hidden and stacked instead of being closed, and
    // IsBackAction() reports that a dialog is there to return to.
    Pool().ShowDialogImmediate(b);
    EXPECT_TRUE(Pool().IsBackAction());
    EXPECT_EQ(Pool().Count(), 2) << "the covered and the queued dialog, not the open one";
    a.Finish();
    EXPECT_FALSE(a.Visible());
    EXPECT_EQ(BackButtonHelper::Instance()->Catchers(), std::vector<IBackCatcher*>{&b})
        << "a hidden dialog has no back-key entry";
    Open(b);
    b.InvokeClosing(DialogResult::Positive);
    b.Finish();
    Open(a);
    EXPECT_EQ(BackButtonHelper::Instance()->Catchers(), std::vector<IBackCatcher*>{&a});
    a.InvokeClosing(DialogResult::Cancel);
    a.Finish();
    // B leaves by the fast motion because A is waiting beneath it. A opens a second time, and its
    // handler runs once, at its real closing: being hidden reports no answer.
    EXPECT_EQ(log, (std::vector<std::string>{"A.in", "A.hide", "B.in", "B.fastOut", "B.handler0", "A.in", "A.out",
                                             "A.handler2", "Q.in"}))
        << "the stacked dialog comes back before the queued one opens";
    EXPECT_TRUE(BackButtonHelper::Instance()->Catchers() == std::vector<IBackCatcher*>{&queued});
}

TEST_F(DialogsPoolTest, ImmediateOverAClosingDialogWaitsUntilItHasLeft) {
    ScriptedDialog& a = Make("A");
    ScriptedDialog& b = Make("B");
    Pool().ShowDialog(a);
    Open(a);
    a.InvokeClosing(DialogResult::Positive);
    // A has already given its answer, so B has to wait instead of covering it. With nothing
    // stacked beneath it, B later leaves by the ordinary "out" motion and not by "fastOut".
    Pool().ShowDialogImmediate(b);
    EXPECT_EQ(Pool().CurrentDialog(), &a);
    a.Finish();
    EXPECT_EQ(Pool().CurrentDialog(), &b);
    Open(b);
    b.InvokeClosing(DialogResult::Positive);
    b.Finish();
    EXPECT_EQ(log, (std::vector<std::string>{"A.in", "A.out", "A.handler0", "B.in", "B.out", "B.handler0"}))
        << "the closing dialog is never stacked and never comes back";
}

TEST_F(DialogsPoolTest, ImmediateWithNothingOpenIsAQueuedDialog) {
    ScriptedDialog& a = Make("A");
    Pool().ShowDialogImmediate(a);
    EXPECT_EQ(Pool().CurrentDialog(), &a);
    // Nothing was covered, so there is no dialog to go back to.
    EXPECT_FALSE(Pool().IsBackAction());
    EXPECT_EQ(log, std::vector<std::string>{"A.in"});
}

TEST_F(DialogsPoolTest, TheBackKeyWaitsForTheMotionsAndClosesOnceWithTheDefaultAnswer) {
    ScriptedDialog& a = Make("A");
    a.DefaultCloseAnswer = DialogResult::Positive;
    Pool().ShowDialog(a);
    // Pressed while A is still opening, this key is dropped and not saved for later.
    BackKey();
    Open(a);
    BackKey();
    // The previous press has already started the closing, so neither this one nor the Negative
    // answer below changes anything: one "out" and one handler0 are logged.
    BackKey();
    a.InvokeClosing(DialogResult::Negative);
    a.Finish();
    EXPECT_EQ(log, (std::vector<std::string>{"A.in", "A.out", "A.handler0"}));
}

TEST_F(DialogsPoolTest, AHandlerThatQueuesADialogCountsItAndItOpensAfterTheClosingOneLeft) {
    ScriptedDialog& a = Make("A");
    ScriptedDialog& next = Make("N");
    // Starts at -1 so that a handler that was not run cannot pass for an empty pool.
    int countInHandler = -1;
    a.OnCloseHandler.Add([&](DialogResult) {
        Pool().ShowDialog(next);
        countInHandler = Pool().Count();
    });
    Pool().ShowDialog(a);
    Open(a);
    a.InvokeClosing(DialogResult::Positive);
    // The handler has run before A's motion ends, and the dialog it queued is counted at once
    // although it opens later.
    EXPECT_EQ(countInHandler, 1);
    EXPECT_FALSE(next.Moving()) << "not while the closing one is still on screen";
    a.Finish();
    EXPECT_TRUE(next.Moving());
}

TEST_F(DialogsPoolTest, ADialogDestroyedMidMotionLeavesThePoolIdleWithTouchOn) {
    ScriptedDialog& a = Make("A");
    Pool().ShowDialog(a);
    EXPECT_FALSE(Touch());
    platform::Destroy(&a.Object());
    // One frame lets the destruction take effect. No Finish() follows, so the pool has to notice
    // the loss by itself and restore touch, camera and back-key list.
    Frames(1);
    EXPECT_TRUE(Touch());
    EXPECT_EQ(Pool().CurrentDialog(), nullptr);
    EXPECT_FALSE(CameraActive());
    EXPECT_TRUE(BackButtonHelper::Instance()->Catchers().empty());
}

TEST_F(DialogsPoolTest, DialogsWaitForASceneSwitchWithOneWait) {
    platform::SceneObject::Create(SceneTranslatorManager::ROOT_NAME);
    engine.Scenes().RegisterScene("Next", [](platform::SceneObject&) {});
    SceneTranslatorManager::Instance()->SwitchScene("Next", std::make_shared<VerticalSceneTranslator>(0.0f));
    // If the switch were already over, the dialogs would open directly and the test would prove
    // nothing about waiting.
    ASSERT_TRUE(SceneTranslatorManager::Instance()->TransitionInProgress());
    ScriptedDialog& a = Make("A");
    ScriptedDialog& b = Make("B");
    Pool().ShowDialog(a);
    Pool().ShowDialog(b);
    EXPECT_EQ(Pool().CurrentDialog(), nullptr);
    ASSERT_TRUE(FramesUntil([] { return !SceneTranslatorManager::Instance()->TransitionInProgress(); }));
    // One more frame lets the waiting pool see that the switch has ended.
    Frames(1);
    EXPECT_EQ(Pool().CurrentDialog(), &a);
    // Both calls came during the switch, yet A alone has opened and B is still queued behind it.
    EXPECT_EQ(log, std::vector<std::string>{"A.in"}) << "one wait opened one dialog";
}

TEST_F(DialogsPoolTest, TheDimIsMadeOnceAndFadesWithTheLastDialog) {
    ScriptedDialog& a = Make("A");
    ScriptedDialog& b = Make("B");
    Pool().ShowDialog(a);
    Pool().ShowDialog(b);
    RadialGradient* fade = DialogsPoolEffects::Fade();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->Object().Layer(), Dialog::LAYER);
    Open(a);
    a.InvokeClosing(DialogResult::Positive);
    a.Finish();
    EXPECT_EQ(DialogsPoolEffects::Fade(), fade) << "the dim stays while another dialog waits";
    Open(b);
    b.InvokeClosing(DialogResult::Positive);
    // The pool gives up the fade as soon as the last dialog starts to close, while the old object
    // is still fading out in the scene.
    EXPECT_EQ(DialogsPoolEffects::Fade(), nullptr);
    b.Finish();
    Seconds(1);
    EXPECT_EQ(Find("modalCamera/Fade"), nullptr) << "the old fade is destroyed after fading out";
}

}  // namespace
}  // namespace Alpha::test
