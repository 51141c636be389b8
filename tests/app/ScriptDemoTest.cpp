#include "app/DemoScene.hpp"
#include "app/ScriptRunner.hpp"

#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/backend/sdl/png_files.hpp"
#include "platform/backend/sdl/sdl_assets.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/RenderSystem.hpp"
#include "platform/gestures/BoxCollider2D.hpp"
#include "platform/gestures/CameraLayer2D.hpp"
#include "platform/gestures/MouseInput.hpp"
#include "platform/gestures/TapGesture.hpp"
#include "platform/gestures/TouchManager.hpp"
#include "platform/io/MemoryFileSystem.hpp"
#include "platform/sprites/TextMesh.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace app {
namespace {

using namespace platform;
using ::testing::HasSubstr;

// The demo scene drawn headless, with the input a game's root camera carries: a touch
// manager with the mouse source, a touch layer on each camera (the dialog camera's
// first), the dialog's veil blocking the screen, and taps on the scene button and on the
// dialog's "Ok", which writes into the dialog's title.
class ScriptDemoTest : public ::testing::Test {
protected:
    ScriptDemoTest() : target(640, 1136), engine(Options(files)), renderer(engine, target.Device()) {
        engine.Time().SetFixedStep(1.0f / 60.0f);
        RegisterSdlAssets(engine.Resources());
        RegisterDemoScene(engine);
        engine.Scenes().LoadScene(DemoSceneName);

        SceneObject& input = SceneObject::Create("Input");
        auto& manager = input.AddComponent<TouchManager>();
        input.AddComponent<MouseInput>();
        SceneObject& root = *FindObjectByPath(engine, "SceneRoot");
        for (const char* camera : {"SceneCamera", "DialogCamera"}) {
            manager.AddLayer(root.FindChild(camera)->AddComponent<CameraLayer2D>(), 0);
        }
        root.FindChild("Veil")->AddComponent<BoxCollider2D>().SetSize({640, 1136});
        root.FindChild("Veil")->GetComponent<BoxCollider2D>()->SetOffset({320, 568});
        OnTap(*root.FindChild("Button"), {360, 90}, [this] { ++sceneTaps; });
        OnTap(*root.FindChild("Panel/Ok"), {200, 70},
              [&root] { root.FindChild("Panel/Title")->GetComponent<TextMesh>()->SetText("Ok pressed"); });
    }

    static EngineOptions Options(MemoryFileSystem& files) {
        EngineOptions options;
        options.dataDir = "/data";
        options.fileSystem = &files;
        options.assetRoot = REGIME_BUILT_ASSET_DIR;
        return options;
    }

    static void OnTap(SceneObject& object, Vector2 size, std::function<void()> action) {
        object.AddComponent<BoxCollider2D>().SetSize(size);
        object.AddComponent<TapGesture>().StateChanged.Add([action](const GestureStateChange& change) {
            if (change.State == GestureState::Recognized) {
                action();
            }
        });
    }

    int RunScript(const std::string& text) {
        // Named after the test: CTest runs the tests of this file side by side.
        const std::string path =
            ::testing::TempDir() + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
        std::ofstream(path) << text;
        ScriptServices services;
        services.screenshot = [this](const std::string& file) {
            const Image image = renderer.ReadScreenPixels({0, 0, 640, 1136});
            return WritePng(image, file) ? std::string() : std::string("cannot write the file");
        };
        return RunScriptFile(path, engine, services, out);
    }

    SdlSession sdl;
    SdlSurfaceTarget target;
    MemoryFileSystem files;
    Engine engine;
    RenderSystem renderer;
    int sceneTaps = 0;
    std::ostringstream out;
};

TEST_F(ScriptDemoTest, TapsTheDialogButtonChecksItsTextAndTakesAScreenshot) {
    const std::string shot = ::testing::TempDir() + "TapsTheDialogButton.png";
    std::filesystem::remove(shot);
    EXPECT_EQ(RunScript("frames 2\n"
                        "tap 320 110\n"
                        "expect-text SceneRoot/Panel/Title \"Dialog on the modal camera\"\n"
                        "tap-object SceneRoot/Panel/Ok\n"
                        "expect-text SceneRoot/Panel/Title \"Ok pressed\"\n"
                        "expect-active SceneRoot/Panel\n"
                        "screenshot " +
                        shot + "\n"),
              0)
        << out.str();
    EXPECT_EQ(sceneTaps, 0) << "the veil on the dialog camera blocks the scene button";
    std::ifstream file(shot, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    const std::optional<Image> image = DecodePng(bytes);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->Width(), 640);
    EXPECT_EQ(image->Height(), 1136);
}

TEST_F(ScriptDemoTest, AWrongTextFailsTheRun) {
    EXPECT_EQ(RunScript("frames 1\nexpect-text SceneRoot/Panel/Title \"Ok pressed\"\n"), 1);
    EXPECT_THAT(
        out.str(),
        HasSubstr("line 2: expect-text SceneRoot/Panel/Title: expected \"Ok pressed\", found \"Dialog on "
                  "the modal camera\""));
}

}  // namespace
}  // namespace app
