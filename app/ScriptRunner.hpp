#pragma once

#include "app/GameClock.hpp"
#include "app/LogWatch.hpp"
#include "app/object_path.hpp"
#include "app/sight.hpp"
#include "app/StartedClips.hpp"
#include "app/script_parser.hpp"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Engine;
class MouseInput;
class SceneObject;
}  // namespace platform

namespace app {

// What a scripted run needs of the program around the engine. An empty member takes the
// default given.
struct ScriptServices {
    // One frame. Default: Engine::Step() (the fixed step of a headless run).
    std::function<void()> step;
    // Writes the last drawn frame as a PNG file; answers what went wrong, "" on success.
    // Default: there is no renderer, every screenshot fails.
    std::function<std::string(const std::string& path)> screenshot;
    // The same without the frame's texts. Default: as the screenshot's.
    std::function<std::string(const std::string& path)> textlessScreenshot;
    // The text an object shows, none when it shows no text. Default: its TextMesh's text.
    std::function<std::optional<std::string>(platform::SceneObject& object)> textOf;
    // Default: the rules' shared random generator is replaced by one seeded with it.
    std::function<void(std::uint64_t seed)> seed;
    // Default: the card splash reseeds the shared generator with it as its next deal starts.
    std::function<void(std::uint64_t seed)> seedDeal;
    // Whether the player sees the object now. Default: there is no renderer, every
    // expect-visible and expect-hidden fails.
    std::function<Sight(platform::SceneObject& object)> sight;
    // The program's clock that `clock` moves; null: `clock` fails.
    GameClock* clock = nullptr;
    // Asks the window for that size in window points and waits until it has it; answers
    // what went wrong, "" on success. Default: there is no window.
    std::function<std::string(int width, int height)> resizeWindow;
    // Where the window shows the screen, in its pixels: x, y, width, height from the upper
    // left. Default: there is no window (none).
    std::function<std::optional<std::vector<int>>()> screenArea;
    // The layout faults of the screen now drawn, one a line; "" when it is sound. Run at
    // every screenshot and golden. Default: no check.
    std::function<std::string()> checkLayout;
};

// Runs scripted input for whole-game tests (the language is in script_parser.hpp). Taps,
// presses and moves go to the mouse input source found in the scene, exactly as the
// desktop pointer's do, so they pass the same hit testing, gestures and TouchEnabled
// switch as a player's; world points are placed on the screen through the camera drawn
// first (the scene camera), and an object is aimed at through the camera drawn last that
// sees its layer. Every input command runs one frame after each of its steps, so that
// the touch manager takes it in.
class ScriptRunner {
public:
    ScriptRunner(platform::Engine& engine, ScriptServices services, std::ostream& out);

    // Run's answer for `kill`: the caller ends the process at once.
    static constexpr int Killed = 3;

    // Runs the commands until the end, `quit`, or the game asking to quit by itself (the
    // back key on the menu): 0. The first command that fails (an expectation not met, an
    // object or a service missing) prints "line N: what was expected and what was found"
    // and stops the run: 1. `kill`: Killed.
    int Run(const std::vector<ScriptCommand>& commands);

private:
    // "" when the command succeeded, else what went wrong.
    std::string Execute(const ScriptCommand& command);
    std::string Pointer(const ScriptCommand& command);
    std::string TapObject(const std::string& path);
    std::string ExpectText(const ScriptCommand& command);
    std::string ExpectActive(const std::string& path);
    std::string ExpectInactive(const std::string& path);
    std::string ExpectHandOver(const std::string& path);
    std::string ExpectSight(const ScriptCommand& command);
    std::string ExpectEnabled(const ScriptCommand& command);
    std::string ExpectSprite(const ScriptCommand& command);
    std::string ExpectValue(const ScriptCommand& command);
    std::string ExpectSound(const std::string& clip);
    std::string ExpectCleanLog() const;
    std::string MoveClock(const ScriptCommand& command);
    std::string PrintTree(const std::string& path, int depth);
    std::string ExpectScreen(const ScriptCommand& command) const;
    std::string CheckLayout(const std::string& where) const;
    std::string ExpectScreenArea(const ScriptCommand& command) const;
    std::string WorldToScreen(platform::Vector2 world, platform::Vector2& screen) const;
    platform::MouseInput* Mouse() const;
    // Game seconds of one frame: the fixed step, else a 60th.
    double FrameStep() const;
    void Frames(int count);

    platform::Engine& _engine;
    ScriptServices _services;
    std::ostream& _out;
    // Where the pointer is, in screen pixels.
    platform::Vector2 _pointer;
    LogWatch _log;
    StartedClips _clips;
};

// Reads and runs a script file. A file that cannot be read, or has lines that cannot be
// parsed (each printed as "FILE:N: message"), is not run: 2; otherwise Run's answer.
int RunScriptFile(const std::string& path, platform::Engine& engine, ScriptServices services,
                  std::ostream& out);

}  // namespace app
