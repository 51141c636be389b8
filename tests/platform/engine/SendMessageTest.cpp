/*
 * Checks message delivery by name to components, and the screen's safe area. A component takes a
 * message by returning true from ReceiveMessage; the send reports whether at least one did and
 * logs an error if none did, unless told not to. The test components cover a taker and one that
 * ignores messages, and LogCapture shows the errors.
 */
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace platform::test {
namespace {

// Takes the message "Init" and records its argument's name; passes over every other one.
class InitReceiver : public Component {
public:
    std::vector<std::string> received;

protected:
    // The return value decides whether the message counts as taken, so an unknown name must give
    // false; otherwise the missing-receiver error would never appear.
    bool ReceiveMessage(std::string_view name, const std::any& argument) override {
        if (name != "Init") {
            return false;
        }
        // The pointer form of any_cast gives null instead of throwing when the type differs. The
        // match is exact: the argument must hold a SceneObject*, and an empty one is recorded as
        // "(none)".
        const auto* root = std::any_cast<SceneObject*>(&argument);
        received.push_back(root != nullptr ? (*root)->Name() : "(none)");
        return true;
    }
};

// Does not override ReceiveMessage, so it shows that a component that takes nothing neither stops
// delivery nor counts as a receiver.
class Bystander : public Component {};

using SendMessageTest = EngineTest;

TEST_F(SendMessageTest, ReachesEveryTakerOfTheObjectAndReportsWhetherOneTookIt) {
    SceneObject& object = SceneObject::Create("Root");
    object.AddComponent<Bystander>();
    auto& first = object.AddComponent<InitReceiver>();
    auto& second = object.AddComponent<InitReceiver>();
    LogCapture log;

    // Both receivers get the message: the first taker does not use it up.
    EXPECT_TRUE(object.SendMessage("Init", &object));
    EXPECT_EQ(first.received, std::vector<std::string>{"Root"});
    EXPECT_EQ(second.received, std::vector<std::string>{"Root"});
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    EXPECT_FALSE(object.SendMessage("Refresh"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SendMessage Refresh has no receiver!"));
    log.Clear();
    // Same result as before, but the option suppresses the error.
    EXPECT_FALSE(object.SendMessage("Refresh", {}, SceneObject::SendMessageOptions::DontRequireReceiver));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(SendMessageTest, BroadcastVisitsActiveDescendantsOnly) {
    SceneObject& root = SceneObject::Create("Root");
    auto& shown = SceneObject::Create("Shown", &root).AddComponent<InitReceiver>();
    SceneObject& hidden = SceneObject::Create("Hidden", &root);
    auto& skipped = hidden.AddComponent<InitReceiver>();
    hidden.SetActive(false);

    EXPECT_TRUE(root.BroadcastMessage("Init"));
    EXPECT_EQ(shown.received, std::vector<std::string>{"(none)"});
    EXPECT_TRUE(skipped.received.empty());
    // Inactivity blocks a direct send as well, although this object does have a taker for "Init".
    EXPECT_FALSE(hidden.SendMessage("Init", {}, SceneObject::SendMessageOptions::DontRequireReceiver));
}

using ScreenTest = EngineTest;

TEST_F(ScreenTest, SafeAreaIsTheWholeScreenUntilSet) {
    Screen& screen = engine.Screen();
    screen.SetSize(640, 960);
    EXPECT_EQ(screen.SafeArea(), (Rect{0.0f, 0.0f, 640.0f, 960.0f}));
    screen.SetSafeArea(Rect{0.0f, 0.0f, 640.0f, 916.0f});
    // A safe area that was set explicitly does not follow the size: its height stays 916 while the
    // screen grows to 1136. Clearing it with nullopt makes it track the whole screen again.
    screen.SetSize(640, 1136);
    EXPECT_EQ(screen.SafeArea(), (Rect{0.0f, 0.0f, 640.0f, 916.0f}));
    screen.SetSafeArea(std::nullopt);
    EXPECT_EQ(screen.SafeArea(), (Rect{0.0f, 0.0f, 640.0f, 1136.0f}));
}

}  // namespace
}  // namespace platform::test
