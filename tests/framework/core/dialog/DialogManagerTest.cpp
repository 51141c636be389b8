/*
 * Tests the dialog manager's queue, its stack of hidden dialogs and the shade and lowpass sound
 * that go with an open dialog. Each dialog name is a registered scene whose root carries a
 * recording dialog, and a request's callbacks write to the same list of strings, so most cases
 * compare one ordered log of events. Opening and closing take several frames; a case that checks
 * the outcome calls Settle first, and one that checks the immediate effect does not.
 */
#include "framework/core/DialogShade.hpp"
#include "framework/core/dialog/Dialog.hpp"
#include "framework/core/dialog/DialogIntention.hpp"
#include "framework/core/dialog/DialogManager.hpp"
#include "framework/core/scenes/ImmediateSceneTransition.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "tests/framework/core/ManagersFixture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ostra::testing {
namespace {

using Calls = std::shared_ptr<std::vector<std::string>>;

// Records its life cycle under the name of its intention. The intention must be set before OnShown
// runs, because both overrides read it.
class AskDialog : public Dialog {
public:
    explicit AskDialog(Calls calls) : _calls(std::move(calls)) {}
    void OnShown() override { _calls->push_back("shown " + Intention->Name); }
    void OnBeforeDestroy() override { _calls->push_back("destroy " + Intention->Name); }

private:
    Calls _calls;
};

using Intention = DialogIntentionOf<ImmediateSceneTransition, ImmediateSceneTransition>;

class DialogManagerTest : public ManagersFixture {
protected:
    DialogManagerTest() {
        DialogManager::ResetInstance();
        for (const char* name : {"Ask", "Warn", "Info"}) {
            // The lambda copies the shared pointer, not the fixture's address, so dialogs and
            // callbacks keep the list alive by themselves.
            engine->Scenes().RegisterScene(name, [calls = calls](platform::SceneObject& root) {
                root.AddComponent<AskDialog>(calls);
            });
        }
        platform::SceneObject& object = platform::SceneObject::Create("Sound");
        mixer = platform::AudioMixer::CreateDefault();
        // The sound manager gets the same mixer that Muffled inspects; with another mixer the
        // lowpass checks would see no change.
        object.AddComponent<SoundManager>(SoundManager::Setup{mixer});
        manager = DialogManager::Instance();
        manager->Shade = &platform::SceneObject::Create("Shade").AddComponent<DialogShade>();
    }

    ~DialogManagerTest() override { DialogManager::ResetInstance(); }

    // Builds a request whose callbacks log under its name. The sender is null when a request is
    // dropped before its dialog was ever created, which is logged as "none".
    std::shared_ptr<Intention> Request(const std::string& name) {
        return std::make_shared<Intention>(
            name, std::any(),
            [calls = calls](Dialog* sender, const std::string& result) {
                calls->push_back("result " + (sender != nullptr ? sender->Intention->Name : std::string("none")) + " " +
                                 result);
            },
            Dialog::RES_CANCELED, [calls = calls, name](platform::Scene*) { calls->push_back("opened " + name); },
            [calls = calls, name](platform::Scene*) { calls->push_back("closed " + name); }, "", "");
    }

    // Enough frames for a close to complete and the next dialog's load (2 frames) and
    // immediate transition to complete after it.
    void Settle() { Frames(8); }

    std::string Shown() const {
        const Dialog* dialog = manager->ActiveDialog();
        return dialog != nullptr ? dialog->Intention->Name : "none";
    }

    // Looks at the snapshot the mixer is heading for, so it answers at once without waiting for a
    // fade.
    bool Muffled() const { return mixer->TargetSnapshot()->Name().ends_with("Lowpass"); }

    Calls calls = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<platform::AudioMixer> mixer;
    DialogManager* manager = nullptr;
};

TEST_F(DialogManagerTest, QueuedDialogsOpenOneAfterAnother) {
    manager->QueueDialog(Request("Ask"));
    // The first request starts at once: transition, shade and lowpass are on before any frame has
    // run. The second waits in the queue and brings the total to 2.
    EXPECT_TRUE(manager->TransitionRunning());
    EXPECT_TRUE(manager->Shade->IsShown());
    EXPECT_TRUE(Muffled());
    manager->QueueDialog(Request("Warn"));
    Settle();
    EXPECT_EQ(Shown(), "Ask");
    EXPECT_EQ(manager->TotalDialogs(), 2);

    manager->ActiveDialog()->Close(Dialog::RES_POSITIVE);
    Settle();
    EXPECT_EQ(Shown(), "Warn");
    // The result callback comes after the closed dialog is destroyed, and the next dialog opens
    // only after that.
    EXPECT_EQ(*calls, (std::vector<std::string>{"opened Ask", "shown Ask", "closed Ask", "destroy Ask",
                                                "result Ask POSITIVE", "opened Warn", "shown Warn"}));
}

TEST_F(DialogManagerTest, AnUrgentDialogHidesTheShownOneUntilItCloses) {
    manager->QueueDialog(Request("Ask"));
    Settle();
    // OpenDialog does not wait in the queue: the shown dialog moves to the hidden stack within the
    // call. The total stays at 0 while the new one loads, since neither hidden nor loading dialogs
    // are counted.
    manager->OpenDialog(Request("Warn"));
    EXPECT_EQ(manager->HiddenDialogCount(), 1u);
    Frames(3);
    // Only a hidden dialog while the urgent one loads.
    EXPECT_EQ(manager->TotalDialogs(), 0);
    Settle();
    EXPECT_EQ(Shown(), "Warn");
    calls->clear();

    manager->ActiveDialog()->Close();
    Settle();
    EXPECT_EQ(Shown(), "Ask");
    // A dialog coming back from hiding runs its opened callback and OnShown again, so code in
    // OnShown must cope with being called more than once.
    EXPECT_EQ(*calls, (std::vector<std::string>{"closed Warn", "destroy Warn", "result Warn CANCELED", "opened Ask",
                                                "shown Ask"}));
    EXPECT_TRUE(manager->Shade->IsShown());
}

// Hidden dialogs form a stack. With Ask hidden first and Warn second, closing Info brings back
// Warn and then Ask, and the shade lifts after the last one.
TEST_F(DialogManagerTest, TheMostRecentlyHiddenDialogComesBackFirst) {
    manager->QueueDialog(Request("Ask"));
    Settle();
    manager->OpenDialog(Request("Warn"));
    Settle();
    manager->OpenDialog(Request("Info"));
    Settle();
    EXPECT_EQ(manager->HiddenDialogCount(), 2u);
    std::vector<std::string> order;
    for (int i = 0; i < 3; ++i) {
        order.push_back(Shown());
        manager->ActiveDialog()->Close();
        Settle();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Info", "Warn", "Ask"}));
    EXPECT_FALSE(manager->Shade->IsShown());
}

TEST_F(DialogManagerTest, CloseAllDropsQueuedRequestsSilentlyOrWithTheirResult) {
    manager->QueueDialog(Request("Ask"));
    manager->QueueDialog(Request("Warn"));
    manager->QueueDialog(Request("Info"));
    // Ask is already loading while Warn and Info are still queued. False drops Warn without a
    // word; true lets Info report its default result.
    manager->CloseAll("Warn", false);
    manager->CloseAll("Info", true);
    Settle();
    calls->clear();
    manager->ActiveDialog()->Close();
    Settle();
    // The log was cleared after the CloseAll calls, so Info's result appearing here shows that it
    // is held until its turn comes, after Ask has closed. No dialog was made for it, hence "none".
    EXPECT_EQ(*calls, (std::vector<std::string>{"closed Ask", "destroy Ask", "result Ask CANCELED",
                                                "result none CANCELED"}));
    EXPECT_EQ(Shown(), "none");
    EXPECT_FALSE(manager->Shade->IsShown());
}

TEST_F(DialogManagerTest, CloseAllClosesTheShownDialogAndCancelsHiddenOnes) {
    manager->QueueDialog(Request("Ask"));
    Settle();
    manager->OpenDialog(Request("Warn"));
    Settle();
    // Ask is hidden and Warn is shown at this point. Ask's cancel is reported only once Warn is
    // gone, and still names Ask as its sender. Warn closes without a result because its flag is
    // false.
    manager->CloseAll("Ask", true);
    manager->CloseAll("Warn", false);
    Settle();
    EXPECT_EQ(*calls, (std::vector<std::string>{"opened Ask", "shown Ask", "closed Ask", "opened Warn", "shown Warn",
                                                "closed Warn", "destroy Warn", "result Ask CANCELED"}));
    EXPECT_EQ(Shown(), "none");
    EXPECT_EQ(manager->HiddenDialogCount(), 0u);
}

TEST_F(DialogManagerTest, CloseAllWhileADialogLoadsOnlyMarksIt) {
    manager->QueueDialog(Request("Ask"));
    // The dialog is still loading, so it opens all the same. What remains of the call is the
    // suppressed callback: even the later POSITIVE close logs no result.
    manager->CloseAll("Ask", false);
    Settle();
    ASSERT_EQ(Shown(), "Ask");
    manager->ActiveDialog()->Close(Dialog::RES_POSITIVE);
    Settle();
    EXPECT_EQ(*calls, (std::vector<std::string>{"opened Ask", "shown Ask", "closed Ask", "destroy Ask"}));
}

TEST_F(DialogManagerTest, TransitionSoundsComeFromTheNameOrTheDefaults) {
    const auto open = RegisterClip("Sfx/open", 0.1f);
    const auto knock = RegisterClip("Sfx/knock", 0.1f);
    FrameworkGame::DefaultDialogOpenSfxs = {open};
    const Intention defaults("Ask");
    const Intention named("Ask", {}, {}, Dialog::RES_CANCELED, {}, {}, std::string("Sfx/knock"), std::string());
    // Clearing the defaults before the checks shows that an intention picks its clip when it is
    // constructed. A given name wins over the default, and an empty name yields no sound.
    FrameworkGame::DefaultDialogOpenSfxs.clear();
    EXPECT_EQ(defaults.InTransition->Sfx, open);
    EXPECT_EQ(defaults.OutTransition->Sfx, nullptr);
    EXPECT_EQ(named.InTransition->Sfx, knock);
    EXPECT_EQ(named.OutTransition->Sfx, nullptr);
}

TEST_F(DialogManagerTest, TheLastCloseLiftsTheShadeAndTheLowpassAsItStarts) {
    manager->QueueDialog(Request("Ask"));
    Settle();
    ASSERT_TRUE(Muffled());
    manager->ActiveDialog()->Close();
    // No frame runs between Close and these checks, so shade and lowpass must go when the close
    // starts and not when it ends.
    EXPECT_FALSE(manager->Shade->IsShown());
    EXPECT_FALSE(Muffled());
}

TEST_F(DialogManagerTest, WithoutAShadeDialogsOpenUnshadedAndItIsLoggedOnce) {
    manager->Shade = nullptr;
    platform::LogCapture log;
    manager->QueueDialog(Request("Ask"));
    Settle();
    manager->ActiveDialog()->Close();
    Settle();
    manager->QueueDialog(Request("Warn"));
    Settle();
    EXPECT_EQ(Shown(), "Warn");
    // Two openings and one close happen without a shade, but just one warning is logged. The
    // lowpass does not depend on the shade.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u);
    EXPECT_TRUE(Muffled());
}

TEST_F(DialogManagerTest, ClosingWithoutIntentionOrTransitionsIsAClearError) {
    // Loading the scene directly bypasses the manager, so the dialog has no intention and Close
    // must refuse.
    engine->Scenes().LoadScene("Ask", platform::LoadSceneMode::Additive);
    auto* loose = engine->Scenes().FindObjectOfType<AskDialog>();
    ASSERT_NE(loose, nullptr);
    EXPECT_THROW(loose->Close(), platform::InvalidOperationError);

    // The base intention carries no transitions, which leads to the second error. A try block is
    // used instead of EXPECT_THROW so that the message can be compared; it must match letter for
    // letter, including its spelling.
    loose->Intention = std::make_shared<DialogIntention>();
    try {
        loose->Close("x");
        ADD_FAILURE() << "no error";
    } catch (const platform::NullReferenceError& error) {
        EXPECT_STREQ(error.what(), "Missed bouth transitions in 'SceneRoot' dialog. Something went defenitely NOT right!");
    }
}

}  // namespace
}  // namespace Ostra::testing
