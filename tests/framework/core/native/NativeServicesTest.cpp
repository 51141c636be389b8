/*
 * Checks two contracts shared by the native services: nothing works before the framework has
 * started, and each request becomes exact Java calls. Both tests are tables of small lambdas run
 * in order, with the bridge's call log as the evidence. The log is emptied each time it is read,
 * so an entry is compared only with the calls it made itself. Clock, product name and file system
 * come from the fixture, which keeps the expected text constant.
 */
#include "framework/core/dialogs/AlertDialog.hpp"
#include "framework/core/dialogs/RateDialog.hpp"
#include "framework/core/media/NativeVideoRecorder_Android.hpp"
#include "framework/core/notifications/LocalNotifications.hpp"
#include "framework/core/sharing/Sharing.hpp"
#include "framework/core/sharing/SharingImageAsset.hpp"
#include "framework/core/sharing/SharingVideoAsset.hpp"
#include "framework/core/toasts/ToastsManager.hpp"
#include "platform/io/errors.hpp"
#include "platform/native/JavaClassDefinition.hpp"
#include "platform/render/Texture.hpp"
#include "tests/framework/core/native/NativeServicesFixture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Ostra::testing {
namespace {

using NativeDialogs::AlertDialog;
using NativeDialogs::AlertDialogButtons;
using NativeDialogs::RateDialog;
using NativeToasts::ToastsManager;

class NativeServicesTest : public NativeServicesFixture {
protected:
    // Notifications scheduled without a title use the product name, so it appears in the expected
    // calls.
    NativeServicesTest() { profile->ProductName = "Regime"; }

    // 2025-12-18 12:00:00 UTC, and a clock an hour before it.
    static platform::DateTime Noon() { return platform::DateTime::FromUnixMilliseconds(1'766'059'200'000); }
    // Puts Noon an hour in the future. A date not after the clock would only log a warning and
    // make no Java call.
    void SetClockBeforeNoon() { clock.Set(Noon().Ticks() - platform::Ticks::PerHour); }
};

TEST_F(NativeServicesTest, EveryServiceIsRefusedUntilTheFrameworkStarts) {
    struct Case {
        const char* name;
        std::function<void()> use;
    };
    // The cast of the null pointer selects the ShowDialog overload for a texture, as another
    // overload takes a file path.
    const std::vector<Case> cases{
        {"LocalNotifications.Count", [] { LocalNotifications::Count(); }},
        {"LocalNotifications.CancelAll", [] { LocalNotifications::CancelAll(); }},
        {"Sharing.Supported", [] { Sharing::Supported(); }},
        {"Sharing.ShowDialog", [] { Sharing::ShowDialog("text", static_cast<const platform::Texture*>(nullptr), ShareDialogOptions::None, nullptr); }},
        {"AlertDialog.Show", [] { AlertDialog::Show("text", AlertDialogButtons::Ok, nullptr); }},
        {"RateDialog.Show", [] { RateDialog::Show(); }},
        {"ToastsManager.ShowText", [] { ToastsManager::ShowText("hello"); }},
    };
    for (const Case& c : cases) {
        // The second attempt shows that the first refusal left nothing behind that would let a
        // later call through.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                c.use();
                // Reached only if the service did not throw.
                ADD_FAILURE() << c.name << " passed the start guard";
            } catch (const platform::InvalidOperationError& error) {
                EXPECT_STREQ(error.what(), "Operation failed due Foundation is not started yet") << c.name;
            }
        }
    }
    // The guard must refuse before anything is sent to Java.
    EXPECT_TRUE(TakeCalls().empty());

    StartFramework();
    // The same lambdas now have to pass, so the start alone makes the difference.
    for (const Case& c : cases) {
        EXPECT_NO_THROW(c.use()) << c.name;
    }
    EXPECT_TRUE(LocalNotifications::Supported());
    EXPECT_TRUE(Sharing::Supported());
    EXPECT_TRUE(AlertDialog::Supported());
    EXPECT_TRUE(ToastsManager::Supported());
    EXPECT_FALSE(RateDialog::Supported());
    // The rate dialog is the dummy: passing the guard is all it does.
    TakeCalls();
    RateDialog::Show();
    EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(NativeServicesTest, EveryJavaCallNamesItsClassMethodAndArgumentsInOrder) {
    StartFramework();
    SetClockBeforeNoon();
    // A helper that can record, so that the stop goes on to ask for the file.
    platform::JavaBridge::Instance().RegisterClass(
        platform::JavaClassDefinition("org.ostra.foundation.video.VideoRecorderHelper")
            .Method("startRecording", [](const auto&) { return platform::JavaValue(true); })
            .Method("addFrameWithRawImageData", [](const auto&) { return platform::JavaValue(true); })
            .Method("stopRecording", [](const auto&) { return platform::JavaValue(true); })
            .Method("getLastOutputPath", [](const auto&) { return platform::JavaValue("/data/regime/clip.mp4"); }));
    // The content is short because the calls carry the path of the clip, not its bytes.
    const std::vector<std::uint8_t> clip{0, 0, 0, 24};
    fileSystem.WriteAll("/data/regime/clip.mp4", clip);
    // Three bytes of image data, shown as byte[3] in the calls below.
    auto image = std::make_shared<SharingImageAsset>(std::vector<std::uint8_t>{1, 2, 3}, "Regime");
    image->SetCaption("Caption");
    image->SetText("Text");
    auto video = std::make_shared<SharingVideoAsset>("/data/regime/clip.mp4", "Regime");
    video->SetCaption("Caption");
    video->SetText("Text");
    // One recorder serves the three recording entries, so these must stay in the order start,
    // frame, stop.
    Media::NativeVideoRecorder_Android recorder(2, 2);
    const platform::Texture frame(2, 2);

    const std::string notifications = "org.ostra.foundation.localnotifications.LocalNotifications.";
    const std::string share = "org.ostra.foundation.dialogs.ShareDialog.";
    const std::string videoHelper = "org.ostra.foundation.video.VideoRecorderHelper.";
    // A callback is logged as a proxy with the name of its Java interface. It appears even where
    // the caller passes no delegate.
    const std::string proxy1 = "proxy(org.ostra.foundation.callbacks.AndroidCallbackProxy1)";
    const std::string galleryProxy = "proxy(org.ostra.foundation.dialogs.GalleryCallback)";
    // An empty expected list is a check too: the entry must make no Java call.
    struct Case {
        const char* name;
        std::function<void()> call;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"Schedule", [] { LocalNotifications::Schedule("quest", "Come back", Noon()); },
         {notifications + R"(schedule("quest", "Regime", "Come back", 1766059200000L))"}},
        {"Schedule a record", [] { LocalNotifications::Schedule(LocalNotification("b", "Title", "Body"), Noon()); },
         {notifications + R"(schedule("b", "Title", "Body", 1766059200000L))"}},
        {"Cancel", [] { LocalNotifications::Cancel("quest"); }, {notifications + R"(cancel("quest"))"}},
        {"CancelAll", [] { LocalNotifications::CancelAll(); }, {notifications + "cancelAll()"}},
        {"Count", [] { LocalNotifications::Count(); }, {notifications + "count()"}},
        {"RequestPermissions", [] { LocalNotifications::RequestPermissions(); }, {}},
        {"HasPermissions", [] { EXPECT_TRUE(LocalNotifications::HasPermissions()); }, {}},
        {"Alert", [] { AlertDialog::Show("Title", "Text", AlertDialogButtons::YesNo, [](auto) {}); },
         {R"(org.ostra.foundation.dialogs.AlertDialog.show("Title", "Text", 2, proxy(org.ostra.foundation.dialogs.AlertDialogCallback)))"}},
        {"Alert without title or delegate", [] { AlertDialog::Show("Text", AlertDialogButtons::YesNoCancel, nullptr); },
         {R"(org.ostra.foundation.dialogs.AlertDialog.show(null, "Text", 3, proxy(org.ostra.foundation.dialogs.AlertDialogCallback)))"}},
        {"Toast", [] { ToastsManager::ShowText("Saved"); }, {R"(org.ostra.foundation.toasts.ToastsManager.showText("Saved"))"}},
        {"Share a text",
         [] { Sharing::ShowDialog("Look", static_cast<const platform::Texture*>(nullptr), ShareDialogOptions::None, nullptr); },
         {share + R"(shareTextAndImageData(null, "Look", null, )" + proxy1 + ")"}},
        {"Share a file", [] { Sharing::ShowDialog("Look", "/data/regime/clip.mp4", ShareDialogOptions::None, nullptr); },
         {share + R"(shareTextAndFileAtPath(null, "Look", "/data/regime/clip.mp4", "video/mp4", )" + proxy1 + ")"}},
        {"Gallery permission", [] { Sharing::HasPermissionToGallery(); }, {share + "checkPermissions()"}},
        {"Image share", [&] { image->Share(nullptr); },
         {share + R"(shareTextAndImageData("Caption", "Text", byte[3], )" + proxy1 + ")"}},
        {"Image save", [&] { image->SaveToGallery(nullptr); },
         {share + R"(saveImageDataToGallery(byte[3], "Regime", null, )" + galleryProxy + ")"}},
        {"Image to Instagram", [&] { image->ShareToInstagram(nullptr); }, {share + "shareImageDataToInstagram(byte[3])"}},
        {"Video share", [&] { video->Share(nullptr); },
         {share + R"(shareTextAndFileAtPath("Caption", "Text", "/data/regime/clip.mp4", "video/*", )" + proxy1 + ")"}},
        {"Video save", [&] { video->SaveToGallery(nullptr); },
         {share + R"(saveVideoFileToGallery("/data/regime/clip.mp4", "Regime", )" + galleryProxy + ")"}},
        {"Video to Instagram", [&] { video->ShareToInstagram(nullptr); },
         {share + R"(shareVideoFileToInstagram("/data/regime/clip.mp4"))"}},
        {"Recording start", [&] { recorder.StartRecording("/data/regime/clip.mp4"); },
         {videoHelper + R"(startRecording("/data/regime/clip.mp4", 2, 2, -1, 30, -1))"}},
        {"Recording frame", [&] { recorder.AppendFrame(frame, 1, 30); },
         {videoHelper + "addFrameWithRawImageData(byte[12], 2, 2, 1, 30)"}},
        {"Recording stop", [&] { recorder.StopRecording([](const std::string&) {}); },
         {videoHelper + "stopRecording()", videoHelper + "getLastOutputPath()"}},
    };
    for (const Case& c : cases) {
        c.call();
        // Reading the log also clears it, so calls left over from one entry cannot count for the
        // next. The whole list is compared, so an extra call or a changed order fails as well.
        EXPECT_EQ(TakeCalls(), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace Ostra::testing
