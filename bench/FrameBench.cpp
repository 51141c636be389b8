// The cost of one headless frame (engine step plus software drawing) of the demo scene, of
// 1,000 sprites and of 300 text labels, at the design resolution.

#include "app/DemoScene.hpp"
#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/backend/sdl/sdl_assets.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/MemoryFileSystem.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/sprites/DynamicFont.hpp"
#include "platform/sprites/Sprite.hpp"
#include "platform/sprites/SpriteCamera.hpp"
#include "platform/sprites/SpriteCollection.hpp"
#include "platform/sprites/TextMesh.hpp"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace {

using namespace platform;

// An engine drawing off-screen at 640 x 1136 a scene made by `build`.
class HeadlessFrame {
public:
    explicit HeadlessFrame(const std::function<void(SceneObject&)>& build)
        : target(640, 1136), engine(Options()), renderer(engine, target.Device()) {
        engine.Time().SetFixedStep(1.0f / 60.0f);
        RegisterSdlAssets(engine.Resources());
        engine.Scenes().RegisterScene("Bench", build);
        engine.Scenes().LoadScene("Bench");
        Step();
    }

    void Step() {
        engine.Step();
        target.Device().Present();
    }

    const RenderSystem& Renderer() const { return renderer; }

private:
    EngineOptions Options() {
        EngineOptions options;
        options.dataDir = "/data";
        options.fileSystem = &files;
        options.assetRoot = REGIME_BUILT_ASSET_DIR;
        return options;
    }

    SdlSession sdl;
    SdlSurfaceTarget target;
    MemoryFileSystem files;
    Engine engine;
    RenderSystem renderer;
};

void AddCamera(SceneObject& root) {
    SceneObject& camera = SceneObject::Create("Camera", &root);
    camera.transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    camera.AddComponent<SpriteCamera>();
}

void Run(benchmark::State& state, HeadlessFrame& frame) {
    for (auto _ : state) {
        frame.Step();
    }
    state.counters["triangles"] = frame.Renderer().LastFrame().triangles;
    state.counters["batches"] = frame.Renderer().LastFrame().batches;
}

void BM_DemoSceneFrame(benchmark::State& state) {
    HeadlessFrame frame([](SceneObject& root) { app::BuildDemoScene(root, {}); });
    Run(state, frame);
}
BENCHMARK(BM_DemoSceneFrame)->Unit(benchmark::kMillisecond);

void BM_ThousandSprites(benchmark::State& state) {
    HeadlessFrame frame([](SceneObject& root) {
        AddCamera(root);
        const auto atlas = Engine::Get().Resources().Load<SpriteCollection>("Atlases/Demo/Demo");
        const char* names[] = {"Emblem", "Arrow", "Tile", "Bar"};
        for (int i = 0; i < 1000; ++i) {
            SceneObject& object = SceneObject::Create("Sprite", &root);
            object.transform().SetLocalPosition(
                {static_cast<float>(i % 25) * 26.0f, static_cast<float>(i / 25) * 28.0f, 0.0f});
            auto& sprite = object.AddComponent<Sprite>();
            sprite.SetSprite(atlas, names[i % 4]);
            sprite.SetScale({0.4f, 0.4f, 1.0f});
        }
    });
    Run(state, frame);
}
BENCHMARK(BM_ThousandSprites)->Unit(benchmark::kMillisecond);

void BM_ThreeHundredLabels(benchmark::State& state) {
    HeadlessFrame frame([](SceneObject& root) {
        AddCamera(root);
        const auto font = Engine::Get().Resources().Load<DynamicFont>("Fonts/MyriadPro");
        for (int i = 0; i < 300; ++i) {
            SceneObject& object = SceneObject::Create("Label", &root);
            object.transform().SetLocalPosition(
                {static_cast<float>(i % 4) * 160.0f, 1136.0f - static_cast<float>(i / 4) * 15.0f, 0.0f});
            auto& label = object.AddComponent<TextMesh>();
            label.SetFont(font);
            label.SetFontSize(14);
            label.SetText("Label " + std::to_string(i) + " Ярлык");
        }
    });
    Run(state, frame);
}
BENCHMARK(BM_ThreeHundredLabels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
