/*
 * Checks that linking a component to a Java helper sends the name of the component's scene object
 * to the helper, and that unlinking sends null. A handler installed on a Java object collects the
 * arguments, while the bridge's call log gives a second, textual record of the same two calls. The
 * bridge is reset first so that the log starts out empty.
 */
#include "framework/core/android/EngineMessageUtility.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/MemoryFileSystem.hpp"
#include "platform/native/JavaBridge.hpp"
#include "platform/native/JavaError.hpp"
#include "platform/native/JavaObject.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ostra::Android {
namespace {

// An empty component is enough, since Link needs it just to reach the scene object that owns it.
struct Receiver : platform::Component {};

TEST(EngineMessageUtilityTest, LinkAndUnlinkNameTheSceneObjectThroughTheJavaObject) {
    platform::JavaBridge::Reset();
    platform::MemoryFileSystem files;
    platform::EngineOptions options;
    options.dataDir = "/data/regime";
    options.fileSystem = &files;
    platform::Engine engine(options);
    Receiver& receiver = platform::SceneObject::Create("GameServicesListener").AddComponent<Receiver>();

    std::vector<platform::JavaValue> names;
    platform::JavaObject helper("org.ostra.foundation.gameservices.GameServicesHelper");
    helper.Method("setSceneObjectName", [&](const std::vector<platform::JavaValue>& arguments) {
        // Calling at rather than indexing makes a call without arguments throw.
        names.push_back(arguments.at(0));
        return platform::JavaValue();
    });
    EngineMessageUtility::Link(helper, receiver);
    EngineMessageUtility::Unlink(helper);

    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].AsString(), "GameServicesListener");
    EXPECT_TRUE(names[1].IsNull());
    const std::vector<platform::JavaCall> log = platform::JavaBridge::Instance().CallLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].ToString(),
              "org.ostra.foundation.gameservices.GameServicesHelper.setSceneObjectName(\"GameServicesListener\")");
    EXPECT_EQ(log[1].ToString(), "org.ostra.foundation.gameservices.GameServicesHelper.setSceneObjectName(null)");

    // A method with no handler throws. This comes after the log checks, so it cannot disturb the
    // count of two.
    EXPECT_THROW(helper.Call("close"), platform::JavaError);
    platform::JavaBridge::Reset();
}

}  // namespace
}  // namespace Ostra::Android
