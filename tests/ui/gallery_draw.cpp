/*
 * Renders a scene built by the caller in an engine of its own and returns the picture with the
 * camera's world extents. State that outlives a call (scene controller, screen metrics, cached
 * text materials) is reset both before and after, so one drawing cannot affect the next.
 */
#include "tests/ui/gallery_draw.hpp"

#include "game/root/SceneController.hpp"
#include "game/root/root_camera.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/backend/sdl/png_files.hpp"
#include "platform/backend/sdl/sdl_assets.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/io/MemoryFileSystem.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/sprites/SpriteCamera.hpp"
#include "ui/text/TextLabel.hpp"

#include <cstdlib>

namespace Alpha::test {

platform::WorldFrame DrawGallery(int width, int height, const std::function<void()>& build,
                                 const std::string& prefix, int frames) {
    using namespace platform;
    SdlSession sdl;
    SdlSurfaceTarget target(width, height);
    // Declared before the engine, which is handed a pointer to it through the options, so that it
    // is destroyed after the engine.
    MemoryFileSystem files;
    EngineOptions options;
    options.dataDir = "/data";
    options.fileSystem = &files;
    options.assetRoot = REGIME_BUILT_ASSET_DIR;
    Engine engine(options);
    engine.Time().SetFixedStep(1.0f / 60.0f);
    engine.Screen().SetSize(width, height);
    RegisterSdlAssets(engine.Resources());
    // These resets come before the root camera is registered and first used, so that nothing from
    // an earlier engine is picked up.
    SceneController::Reset();
    Help::ResetMetrics();
    TextLabel::CachedMaterials().Reset();
    RegisterRootCamera(engine.Resources());
    RenderSystem renderer(engine, target.Device());
    engine.Scenes().CreateScene("Gallery");
    SceneController::Instance()->camera()->SetBackgroundColor({0.173f, 0.173f, 0.173f, 1});
    Help::ScreenSize();
    build();
    for (int i = 0; i < frames; ++i) {
        engine.Step();
    }
    // Pixels and extents are taken together, while the camera still exists, so that image
    // positions can be related to world positions.
    WorldFrame frame{renderer.ReadScreenPixels({0, 0, width, height}), Help::Camera()->ScreenExtents()};
    if (const char* out = std::getenv("REGIME_GALLERY_OUT")) {
        WritePng(frame.image, std::string(out) + "/" + prefix + "_" + std::to_string(width) + "x" +
                                  std::to_string(height) + ".png");
    }
    // Repeated while the engine is still alive, because the shared holders would otherwise outlive
    // it.
    TextLabel::CachedMaterials().Reset();
    Help::ResetMetrics();
    SceneController::Reset();
    return frame;
}

}  // namespace Alpha::test
