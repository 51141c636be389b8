#include "framework/core/dialogs/AlertDialog.hpp"
#include "framework/core/dialogs/AlertDialog_Dummy.hpp"
#include "framework/core/dialogs/RateDialog_Dummy.hpp"
#include "framework/core/toasts/ToastsManager.hpp"
#include "framework/core/toasts/ToastsManager_Dummy.hpp"
#include "platform/io/Log.hpp"
#include "platform/native/JavaClass.hpp"
#include "tests/framework/core/native/NativeServicesFixture.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace Ostra::testing {
namespace {

using NativeDialogs::AlertDialog;
using NativeDialogs::AlertDialogButtons;
using NativeDialogs::AlertDialogResult;

class NativeDialogsTest : public NativeServicesFixture {
protected:
    NativeDialogsTest() { StartFramework(); }

    // The delegate captures the fixture and appends to its results, so it must not outlive the
    // test case.
    NativeDialogs::AlertDialogDelegate Record() {
        return [this](AlertDialogResult result) { results.push_back(result); };
    }

    const platform::JavaClass alertClass{"org.ostra.foundation.dialogs.AlertDialog"};
    std::vector<AlertDialogResult> results;
};

TEST_F(NativeDialogsTest, TheDesktopAlertAnswersOkOnTheNextFrameUnlessAnotherResultIsSet) {
    platform::LogCapture log;
    AlertDialog::Show("Quit?", "Unsaved turns are lost", AlertDialogButtons::YesNo, Record());
    EXPECT_TRUE(results.empty());
    Step();
    EXPECT_EQ(results, std::vector<AlertDialogResult>{AlertDialogResult::Yes});
    // Yes and Ok share one value, so the default desktop answer fits both button sets; code
    // handling a result has to know which buttons it asked for.
    EXPECT_EQ(AlertDialogResult::Yes, AlertDialogResult::Ok) << "one value, told apart by the buttons asked for";
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Alert dialog 'Quit?': Unsaved turns are lost [Yes, No]"));

    // The value set here replaces the default for the next alert. It is cast because the enum
    // crosses the bridge as a plain 32-bit integer.
    alertClass.CallStatic("setDesktopResult", static_cast<std::int32_t>(AlertDialogResult::Cancel));
    AlertDialog::Show("Sure?", AlertDialogButtons::YesNoCancel, Record());
    Step();
    EXPECT_EQ(results.back(), AlertDialogResult::Cancel);
}

TEST_F(NativeDialogsTest, AnAlertWithoutADelegateStillShowsAndDropsTheAnswer) {
    platform::LogCapture log;
    AlertDialog::Show("Hello", AlertDialogButtons::Ok, nullptr);
    Step();
    // The overload without a title logs an empty one. The queue check below shows that the
    // unwanted answer leaves no task behind.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Alert dialog '': Hello [OK]"));
    EXPECT_EQ(platform::JavaBridge::Instance().MainThread()->PendingCount(), 0u);
}

TEST_F(NativeDialogsTest, ToastsAreShownByTheDesktopLibrary) {
    NativeToasts::ToastsManager::ShowText("Saved");
    NativeToasts::ToastsManager::ShowText("Turn 4");
    const platform::JavaValue shown =
        platform::JavaClass("org.ostra.foundation.toasts.ToastsManager").CallStatic("shownTexts");
    // The desktop library keeps the texts in the order shown, which lets the test read them back.
    EXPECT_EQ(shown.AsStringArray(), (platform::JavaValue::StringArray{"Saved", "Turn 4"}));
}

TEST_F(NativeDialogsTest, DummiesAnswerAtOnceOrDoNothing) {
    NativeDialogs::AlertDialog_Dummy alert;
    EXPECT_FALSE(alert.SupportedImpl());
    alert.ShowImpl(std::nullopt, "text", AlertDialogButtons::Ok, Record());
    EXPECT_NO_THROW(alert.ShowImpl("title", "text", AlertDialogButtons::Ok, nullptr));
    // No frame was stepped, so None arrived inside ShowImpl. The second call had no delegate and
    // therefore adds no entry.
    EXPECT_EQ(results, std::vector<AlertDialogResult>{AlertDialogResult::None});

    NativeDialogs::RateDialog_Dummy rate;
    EXPECT_FALSE(rate.SupportedImpl());
    rate.ShowImpl();
    NativeToasts::ToastsManager_Dummy toasts;
    EXPECT_FALSE(toasts.SupportedImpl());
    toasts.ShowTextImpl("ignored");
    // No Java call was recorded for any of the dummies, so they never reach the bridge.
    EXPECT_TRUE(TakeCalls().empty());
}

}  // namespace
}  // namespace Ostra::testing
