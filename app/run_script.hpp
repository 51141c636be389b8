#pragma once

#include <string>

namespace platform {
class Engine;
class RenderSystem;
}  // namespace platform

namespace app {

// `regime --script FILE`: runs the script on the running engine (each frame drawn by
// `renderer` and presented, a screenshot written from the last drawn frame), then quits
// the engine. Answers the process's exit code (ScriptRunner.hpp); messages go to stderr.
int RunScript(const std::string& path, platform::Engine& engine, platform::RenderSystem& renderer);

}  // namespace app
