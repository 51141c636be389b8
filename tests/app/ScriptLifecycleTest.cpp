/*
 * Checks how a script run and the application's life cycle act on each other: pause and resume
 * have to reach components, while a kill or the game's own quit ends the run early. A watcher
 * component placed in an otherwise empty scene logs what it is told and can quit by itself. Run
 * parses the text and hands the commands to a runner without services, then returns its exit code.
 */
#include "app/ScriptRunner.hpp"

#include "platform/engine/Component.hpp"
#include "platform/engine/SceneObject.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace app {
namespace {

// Notes the application's pause and resume as a game component sees them, and asks the
// application to quit on its third frame when told to.
class LifeWatcher : public platform::Component {
public:
    LifeWatcher(std::vector<std::string>& log, bool quitOnThirdFrame) : _log(log), _quit(quitOnThirdFrame) {}

protected:
    void OnApplicationPause(bool paused) override { _log.push_back(paused ? "pause" : "resume"); }
    void Update() override {
        // Frames are counted only when quitting was asked for, and the equality makes the quit
        // happen once, on the third update.
        if (_quit && ++_frames == 3) {
            platform::Engine::Get().Application().Quit();
        }
    }

private:
    std::vector<std::string>& _log;
    bool _quit;
    int _frames = 0;
};

class ScriptLifecycleTest : public platform::test::EngineTest {
protected:
    int Run(const std::string& text, bool quitOnThirdFrame = false) {
        engine.Scenes().CreateScene("Test");
        platform::SceneObject::Create("Watcher").AddComponent<LifeWatcher>(events, quitOnThirdFrame);
        const ParsedScript script = ParseScript(text);
        EXPECT_THAT(script.errors, ::testing::IsEmpty());
        return ScriptRunner(engine, {}, out).Run(script.commands);
    }

    std::vector<std::string> events;
    std::ostringstream out;
};

TEST_F(ScriptLifecycleTest, PauseAndResumeReachTheGameAndKillStopsTheRunAtOnce) {
    // The second pause would add a third event if the run went on past the kill.
    EXPECT_EQ(Run("frames 1\npause\nresume\nkill\npause\n"), ScriptRunner::Killed);
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "resume"})) << "nothing after the kill";
}

TEST_F(ScriptLifecycleTest, AGameThatQuitsByItselfEndsTheRunWell) {
    // The quit on frame 3 cuts the ten frames short. The next line names an object that was not
    // created and would fail the run if reached, so the 0 shows that it was skipped.
    EXPECT_EQ(Run("frames 10\nexpect-active Nowhere\n", true), 0) << out.str();
}

TEST_F(ScriptLifecycleTest, TheLifeCycleCommandsTakeNoArguments) {
    for (const char* line : {"pause 1", "resume now", "kill -9"}) {
        EXPECT_EQ(ParseScript(line).errors.size(), 1u) << line;
    }
}

}  // namespace
}  // namespace app
