// The game's start-up against SDL's floor. Each sample is a process of its own, started from
// nothing as a player starts the game, timed from before it is spawned to a mark it reports:
//   floor       SDL, SDL_image and SDL_ttf started as the game starts them, a software
//               renderer on a 640x1136 picture, one frame cleared, drawn, presented and read;
//   first frame the game, headless, on a returning player's data folder (the consent
//               accepted): its first frame drawn and read back;
//   menu        the same, to the first frame drawn with the main menu's scene loaded.
// The three are run in turn, round after round, so that the machine's load falls on them
// alike; the medians are printed, with the ratios to the floor.
//   startup_bench [ROUNDS]

#include "app/program.hpp"
#include "bench/sdl_floor.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/render/RenderSystem.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int Width = 640;
constexpr int Height = 1136;

long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// The child's mark, for the parent reading its output; the child then ends at once, without
// the teardown, which is not start-up.
[[noreturn]] void Mark() {
    std::printf("%lld\n", MonotonicNanoseconds());
    std::fflush(stdout);
    std::_Exit(0);
}

int RunFloor() {
    if (!bench::DrawSdlFloorFrame()) {
        return 1;
    }
    Mark();
}

// The game's own arguments for a headless run on `dataDir`.
std::vector<std::string> GameArguments(const char* self, const std::string& dataDir) {
    return {self, "--headless", "--assets", REGIME_BUILT_ASSET_DIR, "--data-dir", dataDir};
}

int RunGame(std::vector<std::string> args, const app::ExtraInstall& install) {
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    return app::RunProgram(static_cast<int>(argv.size()), argv.data(), install);
}

// Marks at the start of the frame after the one that `ready` first answers true on, once that
// frame is drawn: the picture the player would see.
app::ExtraInstall MarkWhen(std::function<bool()> ready) {
    return [ready = std::move(ready)](platform::Engine& engine) {
        engine.FrameStarted().Add([ready, stepped = false]() mutable {
            if (stepped && ready()) {
                platform::RenderSystem* renderer = platform::RenderSystem::Current();
                if (renderer != nullptr) {
                    renderer->ReadScreenPixels({0, 0, Width, Height});
                }
                Mark();
            }
            stepped = true;
        });
    };
}

int RunFirstFrame(const std::string& dataDir, const char* self) {
    return RunGame(GameArguments(self, dataDir), MarkWhen([] { return true; }));
}

int RunToMenu(const std::string& dataDir, const char* self) {
    auto menu = std::make_shared<bool>(false);
    return RunGame(GameArguments(self, dataDir), [menu, mark = MarkWhen([menu] { return *menu; })](
                                                     platform::Engine& engine) {
        engine.Scenes().SceneLoaded.Add([menu](platform::Scene& scene) {
            if (scene.Name() == "MainMenu") {
                *menu = true;
            }
        });
        mark(engine);
    });
}

// A returning player's data folder: the consent accepted, the menu reached once.
int RunPrepare(const std::string& dataDir, const std::string& script, const char* self) {
    std::ofstream(script) << "frames 3\ntap-object SceneRoot/GDPR/Content/Accept\nframes 2\nwait 3\n"
                             "expect-active SceneRoot/MenuPage/Campaign\nquit\n";
    std::vector<std::string> args = GameArguments(self, dataDir);
    args.insert(args.end(), {"--script", script});
    return RunGame(args, {});
}

// Spawns this program with `modeArgs` and answers the nanoseconds from before the spawn to
// the child's mark (its last line of output), or -1 when it failed or made none.
long long Sample(const std::vector<std::string>& modeArgs) {
    int out[2];
    if (pipe(out) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // The game's log would only cover the table.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args{"/proc/self/exe"};
    args.insert(args.end(), modeArgs.begin(), modeArgs.end());
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const long long start = MonotonicNanoseconds();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[64];
    for (ssize_t got = 0; spawned == 0 && (got = read(out[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(out[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    const std::size_t lastLine = text.find_last_of('\n', text.empty() ? 0 : text.size() - 2);
    const long long mark = std::atoll(text.c_str() + (lastLine == std::string::npos ? 0 : lastLine + 1));
    return mark > start ? mark - start : -1;
}

double MedianMilliseconds(std::vector<long long> samples) {
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0.0 : static_cast<double>(samples[samples.size() / 2]) * 1e-6;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--floor") {
        return RunFloor();
    }
    if (mode == "--first-frame" && argc == 3) {
        return RunFirstFrame(argv[2], argv[0]);
    }
    if (mode == "--menu" && argc == 3) {
        return RunToMenu(argv[2], argv[0]);
    }
    if (mode == "--prepare" && argc == 4) {
        return RunPrepare(argv[2], argv[3], argv[0]);
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    namespace fs = std::filesystem;
    const fs::path work = fs::temp_directory_path() / ("regime_startup_bench_" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    const fs::path prepared = work / "prepared";
    const std::string prepare = std::string("\"") + argv[0] + "\" --prepare \"" + prepared.string() + "\" \"" +
                                (work / "prepare.txt").string() + "\" > /dev/null 2>&1";
    if (std::system(prepare.c_str()) != 0) {
        std::fprintf(stderr, "startup_bench: the returning player's data folder cannot be made\n");
        return 1;
    }
    // Each run of the game starts on a copy of the prepared folder, as a relaunch does.
    const auto freshCopy = [&](int run) {
        const fs::path copy = work / ("run" + std::to_string(run));
        fs::copy(prepared, copy, fs::copy_options::recursive);
        return copy.string();
    };
    std::vector<long long> floor, first, menu;
    int run = 0;
    for (int round = 0; round < rounds; ++round) {
        const long long samples[] = {Sample({"--floor"}), Sample({"--first-frame", freshCopy(run++)}),
                                     Sample({"--menu", freshCopy(run++)})};
        if (samples[0] < 0 || samples[1] < 0 || samples[2] < 0) {
            std::fprintf(stderr, "startup_bench: a run failed\n");
            return 1;
        }
        floor.push_back(samples[0]);
        first.push_back(samples[1]);
        menu.push_back(samples[2]);
    }
    fs::remove_all(work);
    const double floorMs = MedianMilliseconds(floor);
    std::printf("medians of %d interleaved rounds\n", rounds);
    std::printf("%-12s %8.1f ms\n", "SDL floor", floorMs);
    std::printf("%-12s %8.1f ms %6.2fx the floor\n", "first frame", MedianMilliseconds(first),
                MedianMilliseconds(first) / floorMs);
    std::printf("%-12s %8.1f ms %6.2fx the floor\n", "main menu", MedianMilliseconds(menu),
                MedianMilliseconds(menu) / floorMs);
    return 0;
}
