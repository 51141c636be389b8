#include "app/run_script.hpp"

#include "app/LayoutCheck.hpp"
#include "app/ScriptRunner.hpp"
#include "app/SightCheck.hpp"
#include "app/screen_png.hpp"
#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlWindow.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderDevice.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/sprites/TextMesh.hpp"
#include "screens/shell/Dialog.hpp"
#include "ui/text/TextLabelBase.hpp"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <iostream>
#include <vector>

namespace app {
namespace {

// The game's own text label on the object or, for a control whose text sits on a child (a
// counter, a button), under it; else the engine's text mesh on the object.
std::optional<std::string> TextOf(platform::SceneObject& object) {
    if (const auto* label = object.GetComponentInChildren<Alpha::TextLabelBase>(true)) {
        return label->Text();
    }
    if (const auto* mesh = object.GetComponent<platform::TextMesh>()) {
        return mesh->Text();
    }
    return std::nullopt;
}

std::string WriteFrame(platform::RenderSystem& renderer, const std::string& file) {
    return WriteScreenPng(renderer, file) ? std::string() : std::string("cannot write the file");
}

// The scene drawn again with the renderers of every text switched off, then once more as
// the player sees it, for what the script reads next.
std::string WriteTextlessFrame(platform::Engine& engine, platform::RenderSystem& renderer, const std::string& file) {
    std::vector<platform::Renderer*> hidden;
    const auto hide = [&hidden](platform::Renderer* renderer) {
        if (renderer != nullptr && renderer->Enabled()) {
            renderer->SetEnabled(false);
            hidden.push_back(renderer);
        }
    };
    for (Alpha::TextLabelBase* label : engine.Scenes().FindObjectsOfType<Alpha::TextLabelBase>()) {
        hide(label->Object().GetComponent<platform::MeshRenderer>());
    }
    for (platform::TextMesh* text : engine.Scenes().FindObjectsOfType<platform::TextMesh>()) {
        hide(text->Renderer());
    }
    renderer.RenderFrame();
    const std::string error = WriteFrame(renderer, file);
    for (platform::Renderer* shown : hidden) {
        shown->SetEnabled(true);
    }
    renderer.RenderFrame();
    return error;
}

// The system applies a new size when it likes: its events are taken until the window has
// it, for a few seconds at most.
std::string ResizeWindow(platform::SdlWindow& window, int width, int height) {
    window.Resize({width, height});
    for (int attempt = 0; attempt < 300; ++attempt) {
        window.PumpEvents([](const SDL_Event&) {});
        const platform::SdlWindow::Size size = window.WindowSize();
        if (size.width == width && size.height == height) {
            return "";
        }
        SDL_Delay(10);
    }
    const platform::SdlWindow::Size size = window.WindowSize();
    return "the window stayed at " + std::to_string(size.width) + " x " + std::to_string(size.height);
}

}  // namespace

int RunScript(const std::string& path, platform::Engine& engine, platform::RenderSystem& renderer, GameClock& clock,
              platform::SdlWindow* window, const std::string& layoutAllowList,
              const std::function<void(const std::string& file)>& watch) {
    ScriptServices services;
    services.clock = &clock;
    services.textOf = &TextOf;
    services.step = [&engine, &renderer, window] {
        // A window's events are taken each frame (the script's pointer stands in for the
        // player's), so that it follows a resize; its close is the quit below.
        if (window != nullptr && !window->PumpEvents([](const SDL_Event&) {})) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        engine.Step();
        renderer.Device().Present();
        if (platform::SdlSession::TakeQuit()) {
            engine.Application().Quit();
        }
    };
    if (window != nullptr) {
        services.resizeWindow = [window](int width, int height) { return ResizeWindow(*window, width, height); };
        services.screenArea = [window] {
            const platform::SdlWindow::Area area = window->ScreenArea();
            return std::optional<std::vector<int>>({area.x, area.y, area.width, area.height});
        };
    }
    services.screenshot = [&renderer, &watch](const std::string& file) {
        if (watch) {
            watch(file);
        }
        return WriteFrame(renderer, file);
    };
    services.textlessScreenshot = [&engine, &renderer](const std::string& file) {
        return WriteTextlessFrame(engine, renderer, file);
    };
    SightCheck sight(engine, renderer, Alpha::Dialog::LAYER);
    services.sight = [&sight](platform::SceneObject& object) { return sight.Of(object); };
    if (!layoutAllowList.empty()) {
        std::ifstream file(layoutAllowList, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        std::vector<std::string> errors;
        const LayoutCheck check = LayoutCheck::Parse(text.str(), errors);
        if (!file) {
            errors.push_back("cannot read the file");
        }
        for (const std::string& error : errors) {
            std::cerr << layoutAllowList << ": " << error << "\n";
        }
        if (!errors.empty()) {
            return 2;
        }
        services.checkLayout = [check, &engine] {
            std::string faults;
            for (const std::string& fault : check.Faults(engine)) {
                faults += "    " + fault + "\n";
            }
            return faults;
        };
    }
    const int result = RunScriptFile(path, engine, std::move(services), std::cerr);
    if (result == ScriptRunner::Killed) {
        // No quit hooks and no destructors: what the game saved before is all that stays.
        std::cout.flush();
        std::cerr.flush();
        std::_Exit(0);
    }
    engine.Quit();
    return result;
}

}  // namespace app
