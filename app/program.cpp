#include "app/program.hpp"

#include "app/DemoScene.hpp"
#include "app/GameClock.hpp"
#include "app/LinkRecord.hpp"
#include "app/LoadingScene.hpp"
#include "app/Options.hpp"
#include "app/RunClock.hpp"
#include "app/SceneTextureUnloader.hpp"
#include "app/asset_root.hpp"
#include "app/game_wiring.hpp"
#include "app/heap_policy.hpp"
#include "app/run_script.hpp"
#include "app/screen_png.hpp"
#include "app/teardown.hpp"
#include "core/petitions/DataBase.hpp"
#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/backend/sdl/SdlWindow.hpp"
#include "platform/backend/sdl/input/SdlInputTranslator.hpp"
#include "platform/backend/sdl/sdl_assets.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "platform/localization/Localization.hpp"
#include "platform/localization/TextTable.hpp"
#include "platform/render/RenderSystem.hpp"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int DesignWidth = 640;
constexpr int DesignHeight = 1136;
constexpr int FramesPerSecond = 60;

std::optional<bool> PauseOf(const SDL_Event& event) {
    if (event.type == SDL_APP_DIDENTERBACKGROUND ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_MINIMIZED)) {
        return true;
    }
    if (event.type == SDL_APP_DIDENTERFOREGROUND ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_RESTORED)) {
        return false;
    }
    return std::nullopt;
}

int Run(const app::Options& options, const std::filesystem::path& assetRoot, const app::ExtraInstall& extraInstall,
        const app::ScreenshotWatch& watch) {
    // The texts of every language are read beside SDL's start, or in a window beside the
    // window's opening: the loading screen picks the player's. In a window the thread starts
    // only once SDL has, since SDL's video start forks where no session bus is known (D-Bus
    // launching one), and a child forked while another thread allocates may wait for ever on
    // a lock that thread held in the allocator (a sanitizer's takes no care of forks) before
    // it runs what it was forked for, and SDL's start waits for the child.
    std::future<std::pair<platform::TextTable, bool>> texts;
    const auto readTexts = [&texts, folder = assetRoot / "localization"] {
        texts = std::async(std::launch::async, [folder] {
            platform::TextTable table;
            const bool read = table.LoadFolder(folder);
            return std::pair{std::move(table), read};
        });
    };
    std::optional<platform::SdlSession> sdl;
    std::unique_ptr<platform::SdlWindow> window;
    std::unique_ptr<platform::SdlSurfaceTarget> surface;
    if (!options.headless) {
        try {
            sdl.emplace(platform::SdlSession::Video::On);
            readTexts();
            window = std::make_unique<platform::SdlWindow>(
                "Regime", platform::SdlWindow::Size{DesignWidth, DesignHeight},
                options.sized ? std::optional(platform::SdlWindow::Size{options.width, options.height}) : std::nullopt);
        } catch (const platform::IOError& error) {
            platform::Log::Warning(std::string("No display (") + error.what() + "); running headless");
            window.reset();
            sdl.reset();
        }
    }
    if (!window) {
        // SDL's start without video forks nothing.
        if (!texts.valid()) {
            readTexts();
        }
        sdl.emplace(platform::SdlSession::Video::Off);
        surface = std::make_unique<platform::SdlSurfaceTarget>(options.width, options.height);
    }
    platform::SdlRenderDevice& device = window ? window->Device() : surface->Device();

    // Before the engine, which reads it to its end.
    app::GameClock clock = window ? app::GameClock()
                                  : options.now ? app::GameClock(*options.now) : app::GameClock::AtDefaultStart();
    platform::EngineOptions engineOptions;
    engineOptions.dataDir = options.dataDir;
    engineOptions.assetRoot = assetRoot.string();
    platform::Engine engine(engineOptions);
    Alpha::DataBase::SetAssetRoot(assetRoot);
    engine.Time().SetTargetFrameRate(FramesPerSecond);
    if (!window) {
        // Off-screen frames follow each other at once; a fixed step keeps them exact.
        engine.Time().SetFixedStep(1.0f / FramesPerSecond);
    }
    const app::RunClock runClock(engine, clock);
    // Links open in the system's browser; a headless run records them instead.
    if (window) {
        engine.Application().SetUrlOpener([](const std::string& url) {
            if (SDL_OpenURL(url.c_str()) != 0) {
                platform::Log::Error("Open URL " + url + ": " + SDL_GetError());
            }
        });
    } else {
        engine.Application().SetUrlOpener(
            [links = app::LinkRecord(engine.Files(), engine.Application().PersistentDataPath())](
                const std::string& url) { links.Open(url); });
    }
    platform::RegisterSdlAssets(engine.Resources());
    app::RegisterDemoScene(engine);
    auto [table, textsRead] = texts.get();
    platform::Localization::Instance().SetTable(std::move(table));
    if (!textsRead) {
        platform::Log::Error("The texts cannot be read from " + (assetRoot / "localization").string());
    }
    app::InstallGame(engine);
    if (extraInstall) {
        extraInstall(engine);
    }
    platform::RenderSystem renderer(engine, device);
    const app::SceneTextureUnloader unloader(engine.Scenes(), engine.FrameStarted(), device);
    renderer.SetDrawOnDemand(!window);
    renderer.SetSkipUnchangedFrames(window != nullptr);
    if (engine.Scenes().LoadScene(options.scene.empty() ? app::LoadingSceneName : options.scene) == nullptr) {
        return 1;
    }
    if (!options.script.empty())
        return app::RunScript(options.script, engine, renderer, clock, window.get(), options.checkLayout, watch);

    // A screenshot is taken of the last frame, the first one when no count is given.
    // -1 runs until the window closes.
    const int frames = options.frames.value_or(options.screenshot.empty() ? -1 : 1);
    const auto frameTime = std::chrono::microseconds(1'000'000 / FramesPerSecond);
    platform::SdlInputTranslator input;
    // Minimising the window, or the system sending the program to the background, is the
    // application's pause; restoring it is the resume.
    // SDL also reports a restore after un-maximising: only changes reach the engine.
    bool inBackground = false;
    const auto toInput = [&input, &engine, &inBackground](const SDL_Event& event) {
        if (const std::optional<bool> paused = PauseOf(event); paused && *paused != inBackground) {
            inBackground = *paused;
            engine.ApplicationPause(inBackground);
        }
        input.Handle(event);
    };
    int result = 0;
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {
        // A signal reaches a run without a window as the quit event SDL makes of it.
        if ((window ? !window->PumpEvents(toInput) : platform::SdlSession::TakeQuit()) ||
            engine.Application().QuitRequested()) {
            break;
        }
        const auto due = std::chrono::steady_clock::now() + frameTime;
        if (window) {
            renderer.SetSkipUnchangedFrames(!window->TakeRedraw());
        }
        engine.Step();
        if (!options.screenshot.empty() && frame + 1 == frames) {
            if (!app::WriteScreenPng(renderer, options.screenshot)) {
                result = 1;
            }
        }
        // A still screen is not drawn again: nothing to present, and no vsync to wait for.
        // A present the system says waits for vsync may not wait at all (a virtual display):
        // the frame is slept out either way, so a window never runs faster than the game's
        // rate.
        if (!renderer.FrameUnchanged()) {
            device.Present();
        }
        if (window) {
            std::this_thread::sleep_until(due);
        }
    }
    engine.Quit();
    return result;
}

}  // namespace

namespace app {

int RunProgram(int argc, char** argv, const ExtraInstall& extraInstall, const ScreenshotWatch& watch) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "regime: " << parsed.error << "\n\n" << app::Usage();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << app::Usage();
        return 0;
    }
    app::SetHeapPolicy();
    int result = 1;
    try {
        result = Run(parsed.options, app::FindAssetRoot(parsed.options.assetDir, argv[0]), extraInstall, watch);
    } catch (const std::exception& error) {
        std::cerr << "regime: " << error.what() << "\n";
    }
    // The engine is gone; the singletons go now, in order, not in the exit handlers'.
    app::TearDownGame();
    return result;
}

}  // namespace app
