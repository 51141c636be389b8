#pragma once

#include "app/program.hpp"

namespace bench {

// Plays the whole-game script headless on a data folder written by the tests' preparer (in
// a folder of the temporary directory named after `benchmark` and the process), calling `watch` at each
// screenshot the script is about to write. The folder is removed after the run. Answers the
// program's exit code.
int PlayWholeGame(const char* self, const char* benchmark, const app::ScreenshotWatch& watch);

}  // namespace bench
