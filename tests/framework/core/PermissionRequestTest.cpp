/*
 * Follows a permission request from the foundation to the Java side and back. A fake Java class
 * keeps the requested names and the answer handler, the test answers with JSON text, and the
 * callback gets its status when a later Step runs the main thread's work. Permissions without an
 * Android name are granted inside the call instead. A second fixture without the fake class checks
 * the desktop library, which also answers late.
 */
#include "FrameworkFixture.hpp"
#include "framework/core/OstraFoundation.hpp"
#include "platform/io/Log.hpp"
#include "platform/native/JavaBridge.hpp"
#include "platform/native/JavaProxy.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace Ostra::testing {
namespace {

using Statuses = std::vector<NativePermissionStatus>;

// The Java foundation class replaced by one that keeps the permission request for the test
// to answer.
class PermissionRequestTest : public FrameworkFixture {
protected:
    // The fake class has to be registered before BuildAndRun, so that the foundation finds it when
    // it starts. Its first two methods merely return an empty value.
    PermissionRequestTest() {
        platform::JavaClassDefinition fake("org.ostra.foundation.Foundation");
        const auto none = [](const std::vector<platform::JavaValue>&) { return platform::JavaValue(); };
        fake.Method("setSharedFileProviderAuthorities", none).Method("start", none);
        fake.Method("requestPermissions", [this](const std::vector<platform::JavaValue>& arguments) {
            askedFor = arguments.at(0).AsStringArray();
            handler = arguments.at(1).AsProxy();
            return platform::JavaValue();
        });
        platform::JavaBridge::Instance().RegisterClass(std::move(fake));
        OstraFoundation::CreateHost().BuildAndRun();
        Step();
    }

    // Records the thread along with the status, so a test can check where the callback ran as well
    // as when.
    void Request(NativePermission permission) {
        OstraFoundation::Instance().RequestPermission(permission, [this](NativePermissionStatus status) {
            answers.push_back(status);
            answeredOn = std::this_thread::get_id();
        });
    }

    // Needs an earlier Request that reached the fake class, since the handler is empty until then.
    void Answer(const std::string& json) { handler->Invoke("onComplete", {platform::JavaValue(json)}); }

    platform::JavaValue::StringArray askedFor;
    platform::JavaValue::Proxy handler;
    Statuses answers;
    // Empty until a callback has run, and an empty optional equals no thread id, so a missing
    // answer cannot pass the thread check.
    std::optional<std::thread::id> answeredOn;
};

TEST_F(PermissionRequestTest, AnswersAreReadOnALaterFrame) {
    // A 0 gives Unauthorized, and a 2 gives Denied even with a 0 after it. An empty object and the
    // unknown value 5 count as granted. Text that is not a JSON object leads to an error in the
    // log and no callback at all.
    const struct {
        const char* answer;
        Statuses expected;
        bool parseError;
    } cases[] = {
        {"{}", {NativePermissionStatus::Granted}, false},
        {R"({"a": 1, "b": 0, "c": 1})", {NativePermissionStatus::Unauthorized}, false},
        {R"({"a": 1, "b": 2, "c": 0})", {NativePermissionStatus::Denied}, false},
        {R"({"a": 5})", {NativePermissionStatus::Granted}, false},
        {"[1, 2]", {}, true},
        {"", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        answers.clear();
        Request(NativePermission::Camera);
        ASSERT_TRUE(handler);
        Answer(c.answer);
        EXPECT_TRUE(answers.empty());
        // Opened after Answer, so a parse error is found here only if the text is read during the
        // Step and not on arrival.
        platform::LogCapture log;
        Step();
        EXPECT_EQ(answers, c.expected);
        EXPECT_EQ(log.Contains(platform::LogLevel::Error, "Failed to parse json"), c.parseError);
    }
}

TEST_F(PermissionRequestTest, PermissionsMapToAndroidNamesOrAreGrantedAtOnce) {
    Request(NativePermission::Camera);
    EXPECT_EQ(askedFor, (platform::JavaValue::StringArray{"android.permission.CAMERA"}));
    Request(NativePermission::Gallery);
    EXPECT_EQ(askedFor, (platform::JavaValue::StringArray{"android.permission.WRITE_EXTERNAL_STORAGE"}));
    EXPECT_TRUE(answers.empty());

    platform::LogCapture log;
    Request(NativePermission::None);
    Request(NativePermission::LocalNotifications);
    // No enumerator matches, so this takes the fallback: a warning, and Granted at once. None and
    // LocalNotifications are also granted without a Step.
    Request(static_cast<NativePermission>(99));
    EXPECT_EQ(answers, (Statuses(3, NativePermissionStatus::Granted)));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Failed to associate permission '99' with native permissions."));
}

TEST_F(PermissionRequestTest, AnAnswerFromAnotherThreadReachesTheCallbackOnlyOnTheMainThread) {
    Request(NativePermission::Camera);
    std::thread javaThread([this] { Answer(R"({"android.permission.CAMERA": 2})"); });
    // Joining first means Answer has finished, so the empty list below shows that the callback was
    // held back and not merely that the thread was slow.
    javaThread.join();
    EXPECT_TRUE(answers.empty());
    Step();
    EXPECT_EQ(answers, (Statuses{NativePermissionStatus::Denied}));
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
}

TEST_F(PermissionRequestTest, ARequestWithoutCallbackIgnoresTheAnswer) {
    OstraFoundation::Instance().RequestPermission(NativePermission::Camera, nullptr);
    Answer("{}");
    // With no callback to serve, the answer is not even queued for the main thread.
    EXPECT_EQ(platform::JavaBridge::Instance().MainThread()->PendingCount(), 0u);
}

class DesktopPermissionTest : public FrameworkFixture {};

TEST_F(DesktopPermissionTest, TheDesktopLibraryGrantsOnALaterFrame) {
    OstraFoundation::CreateHost().BuildAndRun();
    Statuses answers;
    OstraFoundation::Instance().RequestPermission(NativePermission::Gallery,
                                                  [&](NativePermissionStatus status) { answers.push_back(status); });
    EXPECT_TRUE(answers.empty());
    Step(2);
    EXPECT_EQ(answers, (Statuses{NativePermissionStatus::Granted}));
}

}  // namespace
}  // namespace Ostra::testing
