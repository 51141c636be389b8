#pragma once

#include <functional>
#include <string>

namespace platform {
class Engine;
}  // namespace platform

namespace app {

// What a build of the program adds to the composition root before the first scene loads
// (the whole-game test build installs its stand-ins); empty for the game itself.
using ExtraInstall = std::function<void(platform::Engine& engine)>;

// Called with the file name of each screenshot a script is about to write, the scene as it
// stands (the screen benchmark measures the frame there); empty for the game.
using ScreenshotWatch = std::function<void(const std::string& file)>;

// The program: options, window or headless run, the game's scenes and contact points, then
// the frame loop or the script. Answers the process's exit code.
int RunProgram(int argc, char** argv, const ExtraInstall& extraInstall, const ScreenshotWatch& watch = {});

}  // namespace app
