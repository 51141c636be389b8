/*
 * Builds the demo scene on an off-screen target of 640 by 1136 and drives it as a player would,
 * then checks texts, active states, pixels and what can be seen. Most input comes from scripts:
 * the fixture writes the text to a scratch file and runs it with services for screenshots and
 * sight checks, the run's messages going to a string stream. A script leaves the engine as it
 * ended, so a test can go on to inspect or change the same scene.
 */
#include "app/DemoScene.hpp"
#include "app/ScriptRunner.hpp"
#include "app/SightCheck.hpp"
#include "app/screen_png.hpp"

#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/backend/sdl/png_files.hpp"
#include "platform/backend/sdl/sdl_assets.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/gestures/CameraLayer2D.hpp"
#include "platform/gestures/MobileInput.hpp"
#include "platform/io/MemoryFileSystem.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/sprites/SlicedSprite.hpp"
#include "platform/sprites/TextMesh.hpp"
#include "tests/support/ScratchPath.hpp"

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

// The demo scene drawn headless and driven by scripts, through the input it sets up itself.
class ScriptDemoTest : public ::testing::Test {
protected:
    // The scene is loaded last because it is found by the name that RegisterDemoScene gave it, and
    // the assets are registered before it is built. The fixed step makes a frame a sixtieth of a
    // second of game time, however fast the test runs.
    ScriptDemoTest() : target(640, 1136), engine(Options(files)), renderer(engine, target.Device()) {
        engine.Time().SetFixedStep(1.0f / 60.0f);
        RegisterSdlAssets(engine.Resources());
        RegisterDemoScene(engine);
        engine.Scenes().LoadScene(DemoSceneName);
    }

    // Static, as it runs in the constructor's initializer list before the engine exists. The
    // options keep a pointer to the file system, not a copy.
    static EngineOptions Options(MemoryFileSystem& files) {
        EngineOptions options;
        options.dataDir = "/data";
        options.fileSystem = &files;
        options.assetRoot = REGIME_BUILT_ASSET_DIR;
        return options;
    }

    // Returns the runner's exit code: 0 when the script passed, 1 when an expectation failed. The
    // messages stay in the stream, which the tests print on failure.
    int RunScript(const std::string& text) {
        // Named after the test: CTest runs the tests of this file side by side.
        const Testing::ScratchPath path(::testing::UnitTest::GetInstance()->current_test_info()->name(), ".txt");
        // The stream is a temporary, closed at the end of this statement, so the whole text is on
        // disk before the runner opens the file.
        std::ofstream(path.Path()) << text;
        ScriptServices services;
        // An empty string reports success; other text is the error.
        services.screenshot = [this](const std::string& file) {
            return WriteScreenPng(renderer, file) ? std::string() : std::string("cannot write the file");
        };
        // The service holds this check by reference, so it has to live until the run below
        // returns.
        SightCheck sight(engine, renderer, DialogLayer);
        services.sight = [&sight](SceneObject& object) { return sight.Of(object); };
        return RunScriptFile(path.String(), engine, services, out);
    }

    // Members are built in this order and destroyed in reverse: the engine needs the file system,
    // and the renderer needs both the engine and the target's device.
    SdlSession sdl;
    SdlSurfaceTarget target;
    MemoryFileSystem files;
    Engine engine;
    RenderSystem renderer;
    std::ostringstream out;
};

TEST_F(ScriptDemoTest, TheVeilBlocksTheButtonUntilOkLiftsItAndAScreenshotIsTaken) {
    const Testing::ScratchPath scratch("TheVeilBlocksTheButton", ".png");
    const std::string shot = scratch.String();
    // The count proves that the veil swallowed the first tap: the label still reads "Tap me" after
    // it, and the two taps made once Ok was pressed bring it to "Tapped 2", not 3.
    EXPECT_EQ(RunScript("frames 2\n"
                        "tap 320 110\n"
                        "expect-text SceneRoot/Button/Label \"Tap me\"\n"
                        "expect-text SceneRoot/Panel/Title \"Dialog on the modal camera\"\n"
                        "tap-object SceneRoot/Panel/Ok\n"
                        "expect-text SceneRoot/Panel/Title \"Ok pressed\"\n"
                        "expect-active SceneRoot/Panel\n"
                        "tap 320 110\n"
                        "tap-object SceneRoot/Button\n"
                        "expect-text SceneRoot/Button/Label \"Tapped 2\"\n"
                        "screenshot " +
                        shot + "\n"),
              0)
        << out.str();
    // The lookup finds inactive objects too, so the veil can be read after it was switched off.
    EXPECT_FALSE(FindObjectByPath(engine, "SceneRoot/Veil")->ActiveSelf());
    std::ifstream file(shot, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    const std::optional<Image> image = DecodePng(bytes);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->Width(), 640);
    EXPECT_EQ(image->Height(), 1136);
    // Read back and written a band of rows at a time (the last one shorter), the file is
    // that of the whole screen read at once.
    EXPECT_TRUE(bytes == EncodePngBytes(renderer.ReadScreenPixels({0, 0, 640, 1136})));
}

// The touch screen's source is there too: a finger taps "Ok" as the mouse does.
TEST_F(ScriptDemoTest, AFingerTapsOk) {
    engine.Step();
    SceneObject& ok = *FindObjectByPath(engine, "SceneRoot/Panel/Ok");
    // The finger takes a screen point, so Ok's world position goes through the dialog's camera,
    // the one that shows the panel.
    const Vector2 at = FindObjectByPath(engine, "SceneRoot/DialogCamera")
                           ->GetComponent<CameraLayer2D>()
                           ->WorldToScreen(ok.transform().Position());
    auto* fingers = engine.Scenes().FindObjectOfType<MobileInput>();
    ASSERT_NE(fingers, nullptr);
    // The same finger id, 7, has to go down and up for the two to make one tap, and the frame
    // between them lets the game see the press before the release.
    fingers->FingerDown(7, at);
    engine.Step();
    fingers->FingerUp(7, at);
    engine.Step();
    EXPECT_EQ(FindObjectByPath(engine, "SceneRoot/Panel/Title")->GetComponent<TextMesh>()->Text(),
              "Ok pressed");
}

// The scene's button lies under the dialog's veil until Ok lifts it; what lies outside the
// screen, behind an opaque panel or is fully transparent is not drawn.
TEST_F(ScriptDemoTest, TheSightCheckSeesWhatThePlayerSees) {
    EXPECT_EQ(RunScript("frames 1\n"
                        "expect-hidden SceneRoot/Button\n"
                        "expect-visible SceneRoot/Veil\n"
                        "expect-visible SceneRoot/Panel/Ok\n"
                        "tap-object SceneRoot/Panel/Ok\n"
                        "expect-visible SceneRoot/Button\n"
                        "expect-hidden SceneRoot/Veil\n"),
              0)
        << out.str();
    SceneObject& panel = *FindObjectByPath(engine, "SceneRoot/Panel");
    SceneObject& ok = *FindObjectByPath(engine, "SceneRoot/Panel/Ok");
    // From here each step changes one thing about Ok and asks again, without running a frame in
    // between.
    SightCheck sight(engine, renderer, DialogLayer);
    SceneObject& caption = *ok.Children().front();
    SlicedSprite& okSprite = *ok.GetComponent<SlicedSprite>();
    // Order 0 puts Ok's own sprite under the panel. The object still counts as shown while a child
    // of it can be seen.
    okSprite.SetSortingOrder(0);
    EXPECT_EQ(sight.Of(ok), Sight::Shown) << "its caption still draws over the panel";
    caption.SetActive(false);
    EXPECT_EQ(sight.Of(ok), Sight::NotDrawn) << "behind the panel, which now draws after it";
    okSprite.SetSortingOrder(2);
    // An offset of 2000 lies well beyond a screen 640 wide. The order was set back to 2 first, so
    // the panel cannot be what hides Ok.
    ok.transform().SetLocalPosition({2000.0f, 0.0f, -0.1f});
    EXPECT_EQ(sight.Of(ok), Sight::NotDrawn) << "off the screen";
    ok.transform().SetLocalPosition({0.0f, -60.0f, -0.1f});
    EXPECT_EQ(sight.Of(ok), Sight::Shown);
    okSprite.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    EXPECT_EQ(sight.Of(ok), Sight::NotDrawn) << "transparent";
    // Ok itself stays active, but an inactive parent is enough. The answer is Inactive although
    // the sprite is also still transparent.
    panel.SetActive(false);
    EXPECT_EQ(sight.Of(ok), Sight::Inactive);
}

TEST_F(ScriptDemoTest, AWrongTextFailsTheRun) {
    // The script never presses Ok, so the title keeps its first text and the second line fails.
    EXPECT_EQ(RunScript("frames 1\nexpect-text SceneRoot/Panel/Title \"Ok pressed\"\n"), 1);
    EXPECT_THAT(
        out.str(),
        HasSubstr("line 2: expect-text SceneRoot/Panel/Title: expected \"Ok pressed\", found \"Dialog on "
                  "the modal camera\""));
}

}  // namespace
}  // namespace app
