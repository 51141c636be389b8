/*
 * Sets up an engine and a software renderer for picture tests, steps them and reads the screen
 * back. The constructor resets the global state, registers the assets, places the root camera and
 * runs one step, after which a caller can load a map. The destructor takes this down and clears
 * the globals for the next scene.
 */
#include "tests/map/MapRenderScene.hpp"

#include "core/random.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/root_camera.hpp"
#include "game/root/screen_metrics.hpp"
#include "map/map_asset.hpp"
#include "platform/backend/sdl/sdl_assets.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/render/Camera.hpp"

namespace Alpha::test {

MapRenderScene::MapRenderScene(const Aspect& aspect) : _aspect(aspect), _target(aspect.width, aspect.height) {
    platform::EngineOptions options;
    options.dataDir = "/data";
    options.fileSystem = &_files;
    options.assetRoot = REGIME_BUILT_ASSET_DIR;
    _engine = std::make_unique<platform::Engine>(options);
    // With a fixed step the frame count alone decides the animation time: 150 frames are 2.5 s on
    // any machine.
    _engine->Time().SetFixedStep(1.0f / 60.0f);
    // The waves, clouds, birds and pins draw their timings from both generators.
    Help::SetRandom(std::make_unique<RandomGenerator>(11));
    platform::Random::InitState(11);
    // The controller and the metrics are static and outlive an engine, so leftovers of an earlier
    // scene have to go before the new camera is made.
    SceneController::Reset();
    Help::ResetMetrics();
    platform::RegisterSdlAssets(_engine->Resources());
    RegisterRootCamera(_engine->Resources());
    RegisterMapAssets(_engine->Resources());
    _renderer = std::make_unique<platform::RenderSystem>(*_engine, _target.Device());
    _engine->Scenes().CreateScene("Map");
    _engine->Resources().Load<platform::SceneAsset>(SceneController::RootCameraAsset)->Instantiate();
    SceneController::Instance()->camera()->SetBackgroundColor({0.09f, 0.23f, 0.37f, 1.0f});
    _engine->Step();
}

MapRenderScene::~MapRenderScene() {
    _engine->Quit();
    // The renderer was built on the engine, so it goes first; the static resets follow once
    // neither is left to use them.
    _renderer.reset();
    _engine.reset();
    SceneController::Reset();
    Help::ResetMetrics();
    Help::SetRandom(nullptr);
}

void MapRenderScene::Frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        _engine->Step();
    }
}

platform::Image MapRenderScene::Picture() {
    return _renderer->ReadScreenPixels({0, 0, _aspect.width, _aspect.height});
}

}  // namespace Alpha::test
