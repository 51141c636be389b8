/*
 * Runs the application inside this process on a scratch profile: it makes an empty work folder,
 * has an external preparer fill its data folder, enters the folder, builds a command line and
 * calls app::RunProgram. Afterwards the old working directory comes back and the folder is
 * deleted.
 */
#include "bench/whole_game_run.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace bench {

int PlayWholeGame(const char* self, const char* benchmark, const app::ScreenshotWatch& watch) {
    // The process id keeps runs that overlap in separate folders.
    const std::filesystem::path work = std::filesystem::temp_directory_path() / (std::string("regime_") + benchmark + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work);
    // Each path is quoted, so that one containing spaces reaches the shell as a single argument.
    const std::string prepare = std::string("\"") + REGIME_E2E_PREPARE + "\" \"" + (work / "data").string() +
                                "\" \"" + REGIME_WHOLE_GAME_RECIPE + "\"";
    if (std::system(prepare.c_str()) != 0) {
        std::fprintf(stderr, "%s: the whole-game recipe cannot be written\n", benchmark);
        return 1;
    }
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(work);
    const std::string dataDir = (work / "data").string();
    std::vector<std::string> args{self,    "--headless", "--assets", REGIME_BUILT_ASSET_DIR, "--data-dir",
                                  dataDir, "--script",   REGIME_WHOLE_GAME_SCRIPT};
    // argv points into the strings of args, so args must stay alive and unchanged until RunProgram
    // returns.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    const int code = app::RunProgram(static_cast<int>(argv.size()), argv.data(), {}, watch);
    // The run's profile and its screenshots are of no use once measured; a bench run again
    // and again would otherwise fill the temporary directory.
    std::filesystem::current_path(before);
    // The error_code form reports a failed removal without throwing, so the run's exit code still
    // reaches the caller.
    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
    return code;
}

}  // namespace bench
