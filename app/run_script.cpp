#include "app/run_script.hpp"

#include "app/ScriptRunner.hpp"
#include "app/SightCheck.hpp"
#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/png_files.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderDevice.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/sprites/TextMesh.hpp"
#include "screens/shell/Dialog.hpp"
#include "ui/text/TextLabelBase.hpp"

#include <cstdlib>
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
    platform::RenderDevice& device = renderer.Device();
    const platform::Image image = renderer.ReadScreenPixels({0, 0, device.Width(), device.Height()});
    return platform::WritePng(image, file) ? std::string() : std::string("cannot write the file");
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

}  // namespace

int RunScript(const std::string& path, platform::Engine& engine, platform::RenderSystem& renderer, GameClock& clock,
              const std::function<void(const std::string& file)>& watch) {
    ScriptServices services;
    services.clock = &clock;
    services.textOf = &TextOf;
    services.step = [&engine, &renderer] {
        engine.Step();
        renderer.Device().Present();
        if (platform::SdlSession::TakeQuit()) {
            engine.Application().Quit();
        }
    };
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
