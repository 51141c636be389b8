// The cost of one headless frame (engine step plus software drawing) of the procedural
// meshes at their busiest: 20 dashed ribbons scrolling (a material value each, never a
// rebuild), a hole overlay moving and reshaping, the rays recolouring, and 30 falling bomb
// shadows, each alone on the 640 x 1136 design.

#include "core/random.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/root_camera.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/backend/sdl/sdl_assets.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/MemoryFileSystem.hpp"
#include "platform/render/RenderSystem.hpp"
#include "ui/Palette.hpp"
#include "ui/effects/FallingBombsEffect.hpp"
#include "ui/meshes/CurveMesh.hpp"
#include "ui/meshes/RadialRaysMesh.hpp"
#include "ui/meshes/ShurikenMesh.hpp"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace platform;

// The design resolution, used for both the surface target and the engine's screen so that the two
// agree in size.
constexpr int kWidth = 640;
constexpr int kHeight = 1136;

// A headless engine drawing through the root camera at the design resolution.
class Stage {
public:
    Stage() : _target(kWidth, kHeight) {
        EngineOptions options;
        options.dataDir = "/data";
        // The engine gets a pointer to this member, not ownership of it, so _files has to outlive
        // _engine.
        options.fileSystem = &_files;
        options.assetRoot = REGIME_BUILT_ASSET_DIR;
        _engine = std::make_unique<Engine>(options);
        // Every step advances game time by 1/60 s whatever the drawing costs, so a slow machine
        // runs the same animation as a fast one.
        _engine->Time().SetFixedStep(1.0f / 60.0f);
        _engine->Screen().SetSize(kWidth, kHeight);
        RegisterSdlAssets(_engine->Resources());
        Alpha::SceneController::Reset();
        Alpha::Help::ResetMetrics();
        Alpha::RegisterRootCamera(_engine->Resources());
        _renderer = std::make_unique<RenderSystem>(*_engine, _target.Device());
        _engine->Scenes().CreateScene("Bench");
        Alpha::SceneController::Instance();
        Alpha::Help::ScreenSize();
    }
    ~Stage() {
        // The renderer was built on a reference to the engine and on the target's device, so it
        // goes first, while both still exist. The static state is reset only once the engine is
        // gone.
        _renderer.reset();
        _engine.reset();
        Alpha::Help::ResetMetrics();
        Alpha::SceneController::Reset();
    }

    void Step() { _engine->Step(); }

private:
    // Declaration order matters: SDL is started before the target is made, and members are
    // destroyed in reverse, so the session outlasts the target, the files, the engine and the
    // renderer.
    SdlSession _sdl;
    SdlSurfaceTarget _target;
    MemoryFileSystem _files;
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<RenderSystem> _renderer;
};

void BM_ScrollingRibbons(benchmark::State& state) {
    // The library may call this function several times to settle on an iteration count. Each call
    // builds its own stage, outside the timed loop.
    Stage stage;
    std::vector<Alpha::CurveMesh*> ribbons;
    for (int i = 0; i < 20; ++i) {
        auto& curve = SceneObject::Create("Ribbon").AddComponent<Alpha::CurveMesh>();
        // Rows start at y = 80 and lie 50 apart, so the last one starts at 80 + 50 * 19 = 1030 and
        // ends at 1060, within the height of 1136.
        const float y = 80.0f + 50.0f * static_cast<float>(i);
        curve.SetPoint0({40, y});
        curve.SetPoint1({600, y + 30});
        curve.SetVector0({200, 120});
        curve.SetVector1({-200, -120});
        curve.SetSegmentHeight(10);
        curve.SetColorFactor(1);
        ribbons.push_back(&curve);
    }
    // One untimed frame first, so that the ribbons' first frame does not count in the measurement.
    stage.Step();
    for (auto _ : state) {
        for (Alpha::CurveMesh* curve : ribbons) {
            curve->SetSegmentShift(curve->SegmentShift() + 0.05f);
        }
        stage.Step();
    }
}
BENCHMARK(BM_ScrollingRibbons)->Unit(benchmark::kMillisecond);

void BM_MovingHoleOverlay(benchmark::State& state) {
    Stage stage;
    auto& overlay = SceneObject::Create("Mist").AddComponent<Alpha::ShurikenMesh>();
    overlay.Build({320, 568, 0}, {448, 795}, {0, 0, 0, 0.75f}, 90);
    bool out = true;
    int frame = 0;
    for (auto _ : state) {
        // A move of half a second each way, swelling on the way.
        if (frame++ % 30 == 0) {
            // A new move starts every 30 frames, which at 1/60 s each is the 0.5 s given here as
            // its duration. Frame 0 heads for x = 360 and size 300 x 500, frame 30 back to the 320
            // and 448 x 795 the overlay was built with.
            overlay.RunAction(std::make_shared<Alpha::ShurikenMesh::ActionMoveTo>(
                Vector3{out ? 360.0f : 320.0f, 568, 0}, Vector3{out ? 300.0f : 448.0f, out ? 500.0f : 795.0f, 0},
                0.5f, -1.0f, 20.0f));
            out = !out;
        }
        stage.Step();
    }
}
BENCHMARK(BM_MovingHoleOverlay)->Unit(benchmark::kMillisecond);

void BM_RecolouringRays(benchmark::State& state) {
    Stage stage;
    auto& rays = Alpha::RadialRaysMesh::Create();
    rays.Object().transform().SetPosition({320, 568, 0});
    rays.SetRaysCount(16);
    rays.Load();
    float alpha = 1.0f;
    for (auto _ : state) {
        // Alpha drops by 0.01 a frame to about 0.2, then jumps back to 1, a cycle of some 80
        // frames, so the colour set differs from the previous frame's each time.
        alpha = alpha > 0.2f ? alpha - 0.01f : 1.0f;
        rays.SetColor({1.0f, 0.87f, 0.0f, alpha});
        stage.Step();
    }
}
BENCHMARK(BM_RecolouringRays)->Unit(benchmark::kMillisecond);

void BM_FallingShadows(benchmark::State& state) {
    Stage stage;
    // A fixed seed, set before the first bomb is spawned, gives each run the same random sequence.
    Alpha::Help::SetRandom(std::make_unique<Alpha::RandomGenerator>(3));
    auto& bombs = SceneObject::Create("FallingBombsEffect").AddComponent<Alpha::FallingBombsEffect>();
    bombs.Object().transform().SetPosition({320, 1136, 0});
    // Spawned fast until 30 fall at once, then no more.
    bombs.EmissionTime = 0.05f;
    bombs.SetEmissionEnabled(true);
    // The warm-up is untimed and stops after 3000 frames (50 s of game time) even if 30 bombs are
    // never reached.
    for (int frame = 0; frame < 3000 && bombs.Spawned().size() < 30; ++frame) {
        stage.Step();
    }
    bombs.EmissionTime = 1e9f;
    for (auto _ : state) {
        stage.Step();
    }
    // Read after the timed loop and reported beside the timing, it tells how many shadows the
    // effect counted at the end.
    state.counters["shadows"] = static_cast<double>(bombs.BombsCount());
    Alpha::Help::SetRandom(nullptr);
}
BENCHMARK(BM_FallingShadows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
