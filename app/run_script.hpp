#pragma once

#include <functional>
#include <string>

namespace platform {
class Engine;
class RenderSystem;
}  // namespace platform

namespace app {

// `regime --script FILE`: runs the script on the running engine (each frame drawn by
// `renderer` and presented, a screenshot written from the last drawn frame), then quits
// the engine. Answers the process's exit code (ScriptRunner.hpp); messages go to stderr.
// `watch`, when given, hears each screenshot's file name before it is written.
int RunScript(const std::string& path, platform::Engine& engine, platform::RenderSystem& renderer,
              const std::function<void(const std::string& file)>& watch = {});

}  // namespace app
