/*
 * Drives the reward dialogs, the world domination card and the scenario task dialog through the
 * dialogs pool, with simulated time, taps and the back key. A dialog is created, handed to the
 * pool, given time to open, then closed, and its answer is caught by a callback that writes to a
 * local variable. The pool shows one dialog at a time and keeps the others waiting, so the tests
 * let time pass after each closing before they look at the next one. Confetti is followed
 * separately, since it lives on after its dialog.
 */
#include "core/LangLibrary.hpp"
#include "core/money_format.hpp"
#include "core/session/Scenarios.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "quests/RewardDialog.hpp"
#include "quests/RewardDialogs.hpp"
#include "quests/ScenarioDialog.hpp"
#include "quests/WorldDominationDialog.hpp"
#include "quests/upper_text.hpp"
#include "screens/shell/DialogButton.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/ScenarioView.hpp"
#include "screens/shell/TurnDialogs.hpp"
#include "screens/shell/format_text.hpp"
#include "tests/support/ScreenFixture.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/SocialButton.hpp"
#include "ui/effects/effect_assets.hpp"
#include "ui/meshes/RectMesh.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Alpha::test {
namespace {

class RewardDialogsTest : public Testing::ScreenFixture {
protected:
    // The effect assets are registered in the constructor, so they are in place before a test body
    // creates its first dialog.
    RewardDialogsTest() { RegisterEffectAssets(engine.Resources()); }
    // Null means that no dialog is open.
    static Dialog* Open() { return DialogsPool::Current()->CurrentDialog(); }
    // The second that passes lets the dialog open before a test sends it input.
    void ShowAndOpen(Dialog& dialog) {
        DialogsPool::Current()->ShowDialog(dialog);
        Seconds(1.0f);
    }
};

// Each variant's icon, caption and text; the defeat alone has no confetti, a lower icon and
// a button that leads to the results.
TEST_F(RewardDialogsTest, TheFourVariants) {
    const struct {
        RewardKind kind;
        int value;
        const char* icon;
        const char* caption;
        std::string text;
        bool confetti;
        float iconY;
        const char* button;
    } cases[] = {
        {RewardKind::RegionInvaded, 300000, "MoneyBigIcon", "RewardDialog.RegionInvadedCaption",
         FormatText(LangLibrary::GetText("RewardDialog.RegionInvadedText"), {"300.000"}), true, 210, "RewardDialog.TakeReward"},
        {RewardKind::WorldInvaded, 350, "CoinsBigIcon", "RewardDialog.WorldInvadedCaption",
         FormatText(LangLibrary::GetText("RewardDialog.WorldInvadedText"), {"350"}), true, 210, "RewardDialog.TakeReward"},
        {RewardKind::ScenarioWin, 0, "ScenarioWin", "RewardDialog.RegionInvadedCaption", LangLibrary::GetText("Scenario.Win"),
         true, 210, "RewardDialog.TakeReward"},
        {RewardKind::ScenarioDefeat, 0, "BattleLost", "Battle.LooseTitle", LangLibrary::GetText("Scenario.Loose"), false, 50,
         "Revolution.Result"},
    };
    RewardDialogs dialogs;
    for (const auto& c : cases) {
        // An empty optional tells "not answered yet" from a real answer.
        std::optional<DialogResult> answer;
        // The callback refers to a local of this iteration, so the dialog has to be answered and
        // closed before the iteration ends.
        dialogs.Show(c.kind, c.value, [&answer](DialogResult result) { answer = result; });
        Seconds(1.5f);
        auto* dialog = dynamic_cast<RewardDialog*>(Open());
        ASSERT_NE(dialog, nullptr) << static_cast<int>(c.kind);
        EXPECT_EQ(dialog->Icon()->SpriteName(), c.icon);
        // Only the caption is put in upper case; the text and the button keep the library's
        // wording.
        EXPECT_EQ(dialog->Caption()->Text(), UpperText(LangLibrary::GetText(c.caption)));
        EXPECT_EQ(dialog->Text()->Text(), c.text);
        EXPECT_EQ(dialog->Button()->Text(), LangLibrary::GetText(c.button));
        EXPECT_EQ(dialog->Confetti() != nullptr, c.confetti);
        EXPECT_FLOAT_EQ(dialog->Icon()->transform().LocalPosition().y, c.iconY);
        // Opening alone must not produce an answer.
        EXPECT_FALSE(answer.has_value());
        TapObject("modalCamera/RewardDialog/button");
        Seconds(1.0f);
        EXPECT_EQ(answer, DialogResult::Cancel) << "the button answers as the back key does";
        // The pool has to be empty again, or the next variant would wait behind this one.
        EXPECT_EQ(Open(), nullptr);
    }
}

TEST_F(RewardDialogsTest, TheBackKeyGivesTheSameAnswerAndTheConfettiOutlivesTheDialog) {
    std::optional<DialogResult> answer;
    RewardDialog& dialog = RewardDialog::CreateScenarioWin([&answer](DialogResult result) { answer = result; });
    ShowAndOpen(dialog);
    // A weak handle is needed because the dialog is gone after the back key, and its Confetti()
    // can no longer be asked.
    const platform::WeakHandle<platform::SceneObject> confetti(dialog.Confetti());
    ASSERT_NE(confetti.Get(), nullptr);
    EXPECT_EQ(confetti->Layer(), Dialog::LAYER);
    BackKey();
    Seconds(1.0f);
    EXPECT_EQ(answer, DialogResult::Cancel);
    ASSERT_NE(confetti.Get(), nullptr);
    // On closing, the confetti moves from the dialogs' layer to layer 0 and so stays alive outside
    // the dialog.
    EXPECT_EQ(confetti->Layer(), 0);
}

// The tag on the world reward's coins grows with its number: 50 wider and 40 higher.
TEST_F(RewardDialogsTest, TheWorldRewardsTagFitsItsNumber) {
    RewardDialog& dialog = RewardDialog::CreateWorldInvadedReward(350, {});
    platform::SceneObject* rect = dialog.Icon()->Object().FindChild("rect");
    ASSERT_NE(rect, nullptr);
    const KText* text = rect->FindChild("text")->GetComponent<KText>();
    EXPECT_EQ(text->Text(), "350");
    EXPECT_EQ(rect->GetComponent<RectMesh>()->Size(), (text->Size() + platform::Vector2{50, 40}));
    // The angle is read in the range from 0 to 360, so a turn of -30 degrees comes back as 330.
    EXPECT_FLOAT_EQ(rect->transform().LocalEulerAngles().z, 330.0f) << "30 degrees clockwise";
    EXPECT_EQ(rect->Layer(), Dialog::LAYER);
    // This dialog never went through the pool, so no closing would remove it and the test destroys
    // it itself.
    platform::Destroy(&dialog.Object());
}

// The turn rules' calls reach the installed dialogs: the world reward waits behind the
// domination card, the region reward shows its value, and each answer reaches its caller.
TEST_F(RewardDialogsTest, TheTurnRulesReachTheRealDialogsOnceInstalled) {
    RewardDialogs dialogs;
    // Installing stores a pointer to a local object for global use; it is taken back at the end of
    // the test, before that object goes out of scope.
    IRewardDialogs::Install(&dialogs);
    std::vector<DialogResult> answers;
    // Both rewards report to the same recorder, while the domination card is shown without a
    // callback; three dialogs therefore give two answers.
    const auto record = [&](DialogResult result) { answers.push_back(result); };
    TurnDialogs turn;
    turn.ShowWorldDomination();
    turn.CreateWorldInvadedReward(350, record);
    turn.CreateRegionInvadedReward(5000, record);
    Seconds(1.5f);
    EXPECT_NE(dynamic_cast<WorldDominationDialog*>(Open()), nullptr);
    // Count covers only the waiting dialogs: three were requested, one is open, two remain.
    EXPECT_EQ(DialogsPool::Current()->Count(), 2) << "the rewards wait behind it";
    // Each back key closes the open dialog and lets the next in line open. The first closes the
    // domination card and brings up 350, the second answers that reward and brings up 5.000.
    for (const char* expected : {"350", "5.000"}) {
        BackKey();
        Seconds(1.5f);
        auto* reward = dynamic_cast<RewardDialog*>(Open());
        ASSERT_NE(reward, nullptr);
        EXPECT_NE(reward->Text()->Text().find(expected), std::string::npos) << reward->Text()->Text();
    }
    // The third back key answers the region reward, which completes the two recorded answers.
    BackKey();
    Seconds(1.0f);
    EXPECT_EQ(answers, (std::vector<DialogResult>{DialogResult::Cancel, DialogResult::Cancel}));
    IRewardDialogs::Install(nullptr);
}

// On the phone's 640 units: a card of 576, the title wrapping at 0.81 and the text at 0.765
// of the screen; the capture starts 10 in from the card.
TEST_F(RewardDialogsTest, TheWorldDominationCardAndItsShare) {
    WorldDominationDialog& dialog = WorldDominationDialog::Show();
    EXPECT_EQ(dialog.Object().Name(), WorldDominationDialog::ObjectName);
    // The card takes 0.9 of the 640 units, and its size and wrapping widths are already set before
    // the pool shows it.
    EXPECT_FLOAT_EQ(dialog.Size().x, 576.0f);
    EXPECT_FLOAT_EQ(dialog.Title()->MaxWidth(), 0.81f * 640);
    EXPECT_FLOAT_EQ(dialog.Text()->MaxWidth(), 0.765f * 640);
    ShowAndOpen(dialog);
    EXPECT_NE(dialog.Confetti(), nullptr);
    Screenshot();
    dialog.ShareButton()->InvokePress();
    EXPECT_TRUE(dialog.ShareButton()->Waiting());
    // The close button is hidden while the capture is pending and has to come back whether or not
    // the sharing succeeds.
    EXPECT_FALSE(dialog.CloseButton()->Object().ActiveSelf()) << "no closing until the capture is in";
    const platform::Rect rect = dialog.ScreenshotRect();
    // The card starts at 32, so the capture runs from 42 with a width of 556 and ends at 598, 10
    // short of the card's right edge at 608.
    EXPECT_FLOAT_EQ(rect.x, 0.05f * 640 + 10);
    EXPECT_FLOAT_EQ(rect.width, 0.9f * 640 - 20);
    // Here the share sheet cannot open (no foundation): the dialog is usable all the same.
    platform::LogCapture log;
    Frames(2);
    EXPECT_FALSE(dialog.ShareButton()->Waiting());
    EXPECT_TRUE(dialog.CloseButton()->Object().ActiveSelf());
    // The failed share is logged exactly once.
    ASSERT_EQ(log.Entries().size(), 1u);
    // Tapping the button through the screen, beyond checking its flag, shows that the dialog can
    // really be closed after the failure.
    TapObject("modalCamera/ShareWorldDomination/Back/CloseButton");
    Seconds(1.0f);
    EXPECT_EQ(Open(), nullptr);
}

// Takes the entry at index 1, so the table must hold at least two scenarios.
const Scenario& FirstScenario() {
    return Scenarios::All()[1];
}

// "ok" answers Positive; the back key the default, and the panel still flies out first.
TEST_F(RewardDialogsTest, TheScenarioTaskDialog) {
    for (const bool ok : {true, false}) {
        std::optional<DialogResult> answer;
        ScenarioDialog& dialog = ScenarioDialog::Show(FirstScenario());
        // The handler is added after creation because Show takes only the scenario.
        dialog.OnCloseHandler.Add([&answer](DialogResult result) { answer = result; });
        ShowAndOpen(dialog);
        ScenarioView* view = dialog.View();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Object().Layer(), Dialog::LAYER);
        ASSERT_NE(view->PlayButton(), nullptr);
        EXPECT_EQ(view->PlayButton()->Text(), "ok");
        EXPECT_NE(view->Task(), nullptr);
        if (ok) {
            // The panel is addressed by the scenario's name from the root, not under modalCamera
            // where the dialog itself stands.
            TapObject(FirstScenario().Name() + "/Back/Panel/Play");
        } else {
            BackKey();
        }
        Frames(5);
        // Five frames after the answer the dialog must still exist, because it closes only once
        // its panel has left.
        EXPECT_NE(Find(std::string("modalCamera/") + ScenarioDialog::ObjectName), nullptr) << "waits for the panel's fly-out";
        Seconds(1.0f);
        EXPECT_EQ(answer, ok ? DialogResult::Positive : DialogResult::Cancel);
        EXPECT_EQ(Find(std::string("modalCamera/") + ScenarioDialog::ObjectName), nullptr);
        // The panel is a separate object, so its removal is checked apart from the dialog's.
        EXPECT_EQ(Find(FirstScenario().Name()), nullptr);
    }
}

TEST_F(RewardDialogsTest, TwoTaskDialogsQueueEachWithItsOwnPanel) {
    // Both panels exist at once under the same scenario name, so the test compares the view
    // pointers and does not search by name.
    ScenarioDialog& first = ScenarioDialog::Show(FirstScenario());
    ScenarioDialog& second = ScenarioDialog::Show(FirstScenario());
    DialogsPool::Current()->ShowDialog(first);
    DialogsPool::Current()->ShowDialog(second);
    Seconds(1.0f);
    EXPECT_EQ(Open(), &first);
    EXPECT_NE(first.View(), second.View());
    BackKey();
    // The longer wait covers the first panel's fly-out as well as the opening of the second
    // dialog.
    Seconds(2.0f);
    EXPECT_EQ(Open(), &second);
}

}  // namespace
}  // namespace Alpha::test
