/*
 * Checks the desktop versions of sharing, saving to the gallery and recording video. Shares and
 * gallery saves write numbered files into an in-memory file system, then answer a callback proxy
 * from the main thread's queue, so tests call, drain and only then look at the answers. A notice
 * handler tells the player where a file went, after the callback has had its answer. Features the
 * desktop lacks answer false directly.
 */
#include "platform/engine/Engine.hpp"
#include "platform/io/MemoryFileSystem.hpp"
#include "platform/native/JavaBridge.hpp"
#include "platform/native/JavaClass.hpp"
#include "platform/native/JavaProxy.hpp"
#include "platform/native/desktop_notice.hpp"
#include "platform/native/desktop_service_classes.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

// Keeps the whole argument list of each answer. The count given here must match what the service
// sends, since proxy methods are found by name and argument count: 1 for a share, 2 for a gallery
// save.
class RecordingCallback : public JavaProxy {
public:
    explicit RecordingCallback(std::size_t argumentCount) : JavaProxy("org.ostra.foundation.callbacks.AndroidCallbackProxy1") {
        Implement("onComplete", argumentCount, [this](const std::vector<JavaValue>& arguments) {
            answers.push_back(arguments);
            return JavaValue();
        });
    }
    std::vector<std::vector<JavaValue>> answers;
};

class DesktopServicesTest : public ::testing::Test {
protected:
    // The engine keeps working on this fixture's own files, so what one test saves is not there
    // for the next.
    DesktopServicesTest() : engine(Options(files)) { JavaBridge::Reset(); }
    ~DesktopServicesTest() override { JavaBridge::Reset(); }

    static EngineOptions Options(MemoryFileSystem& files) {
        EngineOptions options;
        options.dataDir = "/data/regime";
        options.fileSystem = &files;
        return options;
    }

    // Runs the work queued for the main thread; callbacks and notices arrive during this call.
    static void Drain() { JavaBridge::Instance().MainThread()->Drain(); }

    // Declared before the engine because the engine's options point to it.
    MemoryFileSystem files;
    Engine engine;
    const JavaClass share{"org.ostra.foundation.dialogs.ShareDialog"};
};

TEST_F(DesktopServicesTest, AlbumsBecomeSafeFolderNames) {
    struct Case {
        const char* album;
        const char* folder;
    };
    // An album name must not lead out of the gallery folder, so separators, the dots of ../ and
    // control characters become underscores: the six characters of ../../ give six of them. Outer
    // spaces are trimmed, a name with nothing left becomes "Album", and letters outside ASCII are
    // kept.
    for (const Case& c : {Case{"Regime", "Regime"}, Case{"My Shots", "My Shots"}, Case{"../../etc", "______etc"},
                          Case{"a/b\\c:d", "a_b_c_d"}, Case{"  spaced  ", "spaced"}, Case{"", "Album"},
                          Case{"   ", "Album"}, Case{"Революция", "Революция"}, Case{"tab\there", "tab_here"}}) {
        EXPECT_EQ(SafeFolderName(c.album), c.folder) << c.album;
    }
}

TEST_F(DesktopServicesTest, AFileShareCopiesTheFileBesideItsTextAndAnswersLater) {
    const std::vector<std::uint8_t> clip{1, 2, 3};
    files.WriteAll("/data/regime/take.mp4", clip);
    auto callback = std::make_shared<RecordingCallback>(1);
    share.CallStatic("shareTextAndFileAtPath", "Caption", "Text", "/data/regime/take.mp4", "video/mp4", callback);
    // The answer must not arrive inside the call, as the game may not be ready for it there.
    EXPECT_TRUE(callback->answers.empty());
    Drain();
    ASSERT_EQ(callback->answers.size(), 1u);
    // 1 is the answer for success.
    EXPECT_EQ(callback->answers[0][0].AsInt(), 1);
    // The copy takes the extension of its source, and the text file shares its number, so the two
    // can be matched.
    EXPECT_EQ(files.ReadAll("/data/regime/Shared/share-1.mp4"), clip);
    const std::vector<std::uint8_t> text = files.ReadAll("/data/regime/Shared/share-1.txt");
    // Caption and text are joined by a newline.
    EXPECT_EQ(std::string(text.begin(), text.end()), "Caption\nText");
}

TEST_F(DesktopServicesTest, AGalleryVideoKeepsItsExtensionAndAnswersItsUri) {
    const std::vector<std::uint8_t> clip{9};
    files.WriteAll("/data/regime/take.mp4", clip);
    auto callback = std::make_shared<RecordingCallback>(2);
    share.CallStatic("saveVideoFileToGallery", "/data/regime/take.mp4", "Clips", callback);
    // Saving the same clip again must not overwrite the first copy: the number goes up from
    // video-1 to video-2.
    share.CallStatic("saveVideoFileToGallery", "/data/regime/take.mp4", "Clips", callback);
    Drain();
    ASSERT_EQ(callback->answers.size(), 2u);
    EXPECT_EQ(callback->answers[0][0].AsInt(), 1);
    EXPECT_EQ(callback->answers[0][1].AsString(), "file:///data/regime/Gallery/Clips/video-1.mp4");
    EXPECT_EQ(callback->answers[1][1].AsString(), "file:///data/regime/Gallery/Clips/video-2.mp4");
}

// The desktop has no share sheet: the player hears where the file went, after the game has
// heard the answer; a share that failed tells nothing.
TEST_F(DesktopServicesTest, EverySavedShareIsNoticedWithItsPathAfterTheAnswer) {
    auto callback = std::make_shared<RecordingCallback>(1);
    auto gallery = std::make_shared<RecordingCallback>(2);
    std::vector<std::string> notices;
    // Each notice is stored with the number of answers given so far, which makes the order of
    // answers and notices visible in one string. The lambda refers to locals of this test.
    SetDesktopNoticeHandler([&](const std::string& text) {
        notices.push_back(text + " after " + std::to_string(callback->answers.size() + gallery->answers.size()));
    });
    share.CallStatic("shareTextAndImageData", "", "Ten turns", JavaValue::Bytes{1, 2}, callback);
    // Nothing was written at this path, so this share has to fail.
    share.CallStatic("shareTextAndFileAtPath", "", "Gone", "/data/regime/missing.mp4", "video/mp4", callback);
    share.CallStatic("saveImageDataToGallery", JavaValue::Bytes{3}, "Regime", "", gallery);
    EXPECT_TRUE(notices.empty()) << "not inside the call";
    Drain();
    // The handler is removed before the locals it refers to go out of scope; a later notice would
    // otherwise use dead references.
    SetDesktopNoticeHandler({});
    ASSERT_EQ(callback->answers.size(), 2u);
    EXPECT_EQ(callback->answers[1][0].AsInt(), 3) << "the missing file failed";
    // The first share answers and is noticed after 1. The failed one answers second, without a
    // notice, so the gallery save is noticed after 3.
    EXPECT_EQ(notices, (std::vector<std::string>{
                           "Shared: there is no share sheet here, so it was saved to\n/data/regime/Shared/share-1.png after 1",
                           "Saved to the gallery:\n/data/regime/Gallery/Regime/image-1.png after 3"}));
}

TEST_F(DesktopServicesTest, WhatTheDesktopCannotDoAnswersFalse) {
    EXPECT_FALSE(share.CallStatic("shareImageDataToInstagram", JavaValue::Bytes{1}).AsBool());
    EXPECT_FALSE(share.CallStatic("shareVideoFileToInstagram", "/a.mp4").AsBool());
    EXPECT_TRUE(share.CallStatic("checkPermissions").AsBool());
    const JavaClass video("org.ostra.foundation.video.VideoRecorderHelper");
    // Recording never starts, so stopping also answers false and there is no output path to
    // return.
    EXPECT_FALSE(video.CallStatic("startRecording", nullptr, 2, 2, -1, 30, -1).AsBool());
    EXPECT_FALSE(video.CallStatic("stopRecording").AsBool());
    EXPECT_TRUE(video.CallStatic("getLastOutputPath").IsNull());
}

}  // namespace
}  // namespace platform
