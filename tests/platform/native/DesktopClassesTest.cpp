#include "platform/engine/Engine.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/MemoryFileSystem.hpp"
#include "platform/native/JavaBridge.hpp"
#include "platform/native/JavaClass.hpp"
#include "platform/native/JavaProxy.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

// Keeps the text of each answer it receives. The lambda captures this, so the handler must stay
// the object it was built as: a copy's method would still write to the original.
class RecordingHandler : public JavaProxy {
public:
    RecordingHandler() : JavaProxy("org.ostra.foundation.EngineMessageHandler") {
        Implement("onComplete", 1, [this](const std::vector<JavaValue>& arguments) {
            answers.push_back(arguments[0].AsString());
            return JavaValue();
        });
    }
    std::vector<std::string> answers;
};

class DesktopClassesTest : public ::testing::Test {
protected:
    // The reset in the destructor body runs while the engine is still alive, since members are
    // destroyed after it.
    DesktopClassesTest() : engine(Options(fileSystem)) { JavaBridge::Reset(); }
    ~DesktopClassesTest() override { JavaBridge::Reset(); }

    // Static because it runs in the constructor's initializer list, before the fixture is
    // complete.
    static EngineOptions Options(MemoryFileSystem& files) {
        EngineOptions options;
        options.dataDir = "/data/regime";
        options.fileSystem = &files;
        return options;
    }

    // Must stay declared above the engine, which is given its address: members are built in this
    // order and destroyed in reverse.
    MemoryFileSystem fileSystem;
    Engine engine;
    const JavaClass foundation{"org.ostra.foundation.Foundation"};
};

TEST_F(DesktopClassesTest, StoragePathsAnswerTheDataFolder) {
    EXPECT_EQ(foundation.CallStatic("getInternalStoragePath").AsString(), "/data/regime");
    EXPECT_EQ(foundation.CallStatic("getExternalStoragePath").AsString(), "/data/regime/external");
}

TEST_F(DesktopClassesTest, StartLogsWithTheAuthorityAndLogKeepsTheLevel) {
    LogCapture log;
    foundation.CallStatic("setSharedFileProviderAuthorities", "org.example.ostra.sharedfilesprovider");
    foundation.CallStatic("start");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "org.example.ostra.sharedfilesprovider"));
    foundation.CallStatic("openApplicationSettings");
    // The three calls so far log two info lines between them.
    EXPECT_EQ(log.Count(LogLevel::Info), 2u);

    const JavaClass level("org.ostra.foundation.Log");
    // The level starts at 2, and a value set by one static call is still there for the next.
    EXPECT_EQ(level.CallStatic("getLevel").AsInt(), 2);
    level.CallStatic("setLevel", 4);
    EXPECT_EQ(level.CallStatic("getLevel").AsInt(), 4);
}

TEST_F(DesktopClassesTest, PermissionAnswerIsPostedNotGivenInsideTheCall) {
    auto handler = std::make_shared<RecordingHandler>();
    foundation.CallStatic("requestPermissions",
                          JavaValue::StringArray{"android.permission.CAMERA", "android.permission.WRITE_EXTERNAL_STORAGE"},
                          handler);
    // The caller can finish its own work before the handler runs; a direct answer would already
    // show here.
    EXPECT_TRUE(handler->answers.empty());
    JavaBridge::Instance().MainThread()->Drain();
    ASSERT_EQ(handler->answers.size(), 1u);
    // The answer is one JSON text that maps each requested permission to 1, in the order of the
    // request.
    EXPECT_EQ(handler->answers[0],
              "{\"android.permission.CAMERA\":1,\"android.permission.WRITE_EXTERNAL_STORAGE\":1}");
}

}  // namespace
}  // namespace platform
