#pragma once

#include <functional>
#include <string>

namespace platform {
class Engine;
class RenderSystem;
class SdlWindow;
}  // namespace platform

namespace app {

class GameClock;

// `regime --script FILE`: runs the script on the running engine (each frame drawn by
// `renderer` and presented, a screenshot written from the last drawn frame; `clock` is what
// the script's `clock` moves), then quits the engine. A quit event after a frame (a signal,
// the window closed) ends the run as the game's own quit does. Answers the process's exit
// code (ScriptRunner.hpp); messages go to stderr. With a window the script may resize it.
// With a layout allow-list file every screen the script draws is checked (LayoutCheck.hpp).
// `watch`, when given, hears each screenshot's file name before it is written.
int RunScript(const std::string& path, platform::Engine& engine, platform::RenderSystem& renderer, GameClock& clock,
              platform::SdlWindow* window, const std::string& layoutAllowList,
              const std::function<void(const std::string& file)>& watch = {});

}  // namespace app
