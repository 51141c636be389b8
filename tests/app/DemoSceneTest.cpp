#include "app/DemoScene.hpp"

#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/backend/sdl/png_files.hpp"
#include "platform/backend/sdl/sdl_assets.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/MemoryFileSystem.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/sprites/SpriteCamera.hpp"
#include "tests/support/expect_golden.hpp"
#include "tests/support/image_compare.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace app {
namespace {

using namespace platform;

struct Aspect {
    const char* name;
    int width;
    int height;
};

// The demo drawn headless at one screen size, two frames in, and what the scene camera
// showed (the engine is gone afterwards, as only one may run at a time).
using DemoFrame = WorldFrame;

DemoFrame Draw(int width, int height, bool showText) {
    SdlSession sdl;
    SdlSurfaceTarget target(width, height);
    MemoryFileSystem files;
    EngineOptions options;
    options.dataDir = "/data";
    options.fileSystem = &files;
    options.assetRoot = REGIME_BUILT_ASSET_DIR;
    Engine engine(options);
    engine.Time().SetFixedStep(1.0f / 60.0f);
    RegisterSdlAssets(engine.Resources());
    RegisterDemoScene(engine, {showText});
    RenderSystem renderer(engine, target.Device());
    engine.Scenes().LoadScene(DemoSceneName);
    engine.Step();
    engine.Step();
    DemoFrame frame{renderer.ReadScreenPixels({0, 0, width, height}), {}};
    frame.extents = engine.Scenes().FindObjectOfType<SpriteCamera>()->ScreenExtents();
    return frame;
}

class DemoSceneTest : public ::testing::TestWithParam<Aspect> {};

// Text is left out of the goldens: glyph shapes change between font library versions,
// while the software renderer draws everything else the same on every machine. Set
// REGIME_UPDATE_GOLDEN=1 to write new goldens after an intended change of the scene.
TEST_P(DemoSceneTest, MatchesTheGoldenImage) {
    const Aspect aspect = GetParam();
    LogCapture log;
    const DemoFrame frame = Draw(aspect.width, aspect.height, false);
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    const std::string golden = std::string(REGIME_GOLDEN_DIR) + "/demo_" + aspect.name + ".png";
    ExpectMatchesGolden(frame.image, golden);
}

TEST_P(DemoSceneTest, DialogDrawsOverTheDimmedScene) {
    const Aspect aspect = GetParam();
    const DemoFrame frame = Draw(aspect.width, aspect.height, false);
    // The dialog panel's middle is its own light grey, not dimmed.
    const Color32 panel = frame.At(320.0f, 620.0f);
    EXPECT_GT(panel.r, 220);
    // The scene's button under the veil is darker than its own light blue (121, 229, 255).
    const Color32 button = frame.At(320.0f, 110.0f);
    EXPECT_LT(button.b, 130);
    EXPECT_GT(button.b, button.r);
    // The design area is whole on every screen: its lower corners show the tiled strip.
    EXPECT_NE(frame.At(4.0f, 16.0f), frame.At(320.0f, 580.0f));
}

TEST_P(DemoSceneTest, TextDrawsInBothFonts) {
    const Aspect aspect = GetParam();
    LogCapture log;
    const DemoFrame plain = Draw(aspect.width, aspect.height, false);
    const DemoFrame text = Draw(aspect.width, aspect.height, true);
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    auto changedIn = [&](float x0, float y0, float x1, float y1) {
        int changed = 0;
        for (float y = y0; y < y1; y += 4.0f) {
            for (float x = x0; x < x1; x += 4.0f) {
                changed += plain.At(x, y) == text.At(x, y) ? 0 : 1;
            }
        }
        return changed;
    };
    EXPECT_GT(changedIn(40.0f, 1040.0f, 600.0f, 1110.0f), 20);  // Latin, MyriadPro
    EXPECT_GT(changedIn(40.0f, 350.0f, 600.0f, 420.0f), 20);    // Cyrillic, Stavrel
    EXPECT_EQ(changedIn(0.0f, 0.0f, 640.0f, 60.0f), 0);         // nothing else moved
}

INSTANTIATE_TEST_SUITE_P(Aspects, DemoSceneTest,
                         ::testing::Values(Aspect{"design", 180, 320}, Aspect{"phone", 180, 390},
                                           Aspect{"tablet", 240, 320}),
                         [](const ::testing::TestParamInfo<Aspect>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace app
