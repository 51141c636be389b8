/*
 * Checks the small helpers around the game: the frame-time display, the fitters that size a sprite
 * to its rectangle, the sprite preview and the text download. The first two work during frames, so
 * the tests change something, step a known number of frames and compare before and after. The
 * preview answers at once, while downloads run on workers and are given a fixed frame for their
 * results.
 */
#include "game/root/DBGInfo.hpp"
#include "game/root/GizmosSprite.hpp"
#include "game/root/SpriteFitter.hpp"
#include "game/root/Web.hpp"
#include "platform/engine/WebRequest.hpp"
#include "platform/io/Log.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/worker/WorkerDelivery.hpp"
#include "platform/sprites/SpriteCollection.hpp"
#include "platform/sprites/TextMesh.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace Alpha::test {
namespace {

using platform::SceneObject;
using platform::Vector2;

class DevelopmentAidsTest : public platform::test::EngineTest {
protected:
    DevelopmentAidsTest() { engine.Scenes().CreateScene("Empty"); }
};

TEST_F(DevelopmentAidsTest, DbgInfoShowsTheAverageOfTenFrames) {
    // With a fixed step the figures are exact: an average of 0.020 s gives 1 / 0.02 = 50.0 frames
    // per second. The text stays empty until ten frames are in.
    engine.Time().SetFixedStep(0.02f);
    auto& info = SceneObject::Create("Debug").AddComponent<DBGInfo>();
    ASSERT_NE(info.Text(), nullptr);
    EXPECT_EQ(info.Text()->Anchor(), platform::SpriteAnchor::LowerLeft);
    Frames(9);
    EXPECT_EQ(info.Text()->Text(), "");
    Frames(1);
    EXPECT_EQ(info.Text()->Text(), "T: 0.020\nFPS: 50.0");
    engine.Time().SetFixedStep(0.25f);
    // Ten new frames replace the old average entirely; if the first ten still counted, the mean
    // would be 0.135 s and not 0.250.
    Frames(10);
    EXPECT_EQ(info.Text()->Text(), "T: 0.250\nFPS: 4.0") << "counted afresh";
}

TEST_F(DevelopmentAidsTest, AFitterFollowsTheRectangleMinusItsInsetsOncePerFrame) {
    SceneObject& frame = SceneObject::Create("Frame");
    auto& rect = frame.AddComponent<platform::RectTransform>();
    rect.SetSizeDelta({200, 100});
    auto& sprite = frame.AddComponent<platform::SlicedSprite>();
    auto& fitter = frame.AddComponent<SlicedSpriteFitter>();
    // Neither was set by the test: the fitter finds the rectangle and the sprite on its own
    // object.
    EXPECT_EQ(fitter.Transform(), &rect);
    EXPECT_EQ(fitter.Target(), &sprite);
    fitter.SetLeft(10);
    fitter.SetRight(20);
    fitter.SetTop(5);
    fitter.SetBottom(15);
    // The setters mark the fitter as due but do not resize the sprite; the next frame does that,
    // so four changes cost one fit. Width is 200 - 10 - 20 = 170 and height 100 - 5 - 15 = 80.
    EXPECT_TRUE(fitter.IsDirty());
    Frames(1);
    EXPECT_EQ(sprite.Dimensions(), Vector2(170, 80));
    EXPECT_FALSE(fitter.IsDirty());

    // No fitter method is called here, yet it must become due from the rectangle's change alone.
    rect.SetSizeDelta({300, 100});
    EXPECT_TRUE(fitter.IsDirty()) << "the rectangle's size changed";
    EXPECT_EQ(sprite.Dimensions(), Vector2(170, 80)) << "refitted late in the frame only";
    Frames(1);
    EXPECT_EQ(sprite.Dimensions(), Vector2(270, 80));

    // The width is 300 - 400 - 20 = -120; it is not clamped to zero.
    fitter.SetLeft(400);
    Frames(1);
    EXPECT_EQ(sprite.Dimensions(), Vector2(-120, 80)) << "negative sizes pass on unchanged";
}

TEST_F(DevelopmentAidsTest, ATiledFitterWithoutASpriteWaits) {
    SceneObject& frame = SceneObject::Create("Frame");
    frame.AddComponent<platform::RectTransform>().SetSizeDelta({50, 40});
    auto& fitter = frame.AddComponent<TiledSpriteFitter>();
    // A frame without a sprite still clears the flag, so the fitter does not stay due while it has
    // no target.
    Frames(1);
    EXPECT_FALSE(fitter.IsDirty());
    auto& tiled = frame.AddComponent<platform::TiledSprite>();
    // The rectangle has not changed since the last frame, so setting the target must be enough to
    // bring a new fit. No insets are set, and the sprite gets the full 50 by 40.
    fitter.SetTarget(&tiled);
    Frames(1);
    EXPECT_EQ(tiled.Dimensions(), Vector2(50, 40));
}

// An atlas with a single sprite, "Wide", drawn 40 by 20 units, which gives the preview's corners
// known places.
std::shared_ptr<platform::SpriteCollection> Atlas() {
    platform::SpriteDefinition wide;
    wide.name = "Wide";
    wide.cell = {0, 0, 4, 2};
    wide.size = {40, 20};
    return std::make_shared<platform::SpriteCollection>("Atlases/Test/Test", platform::Image(4, 4), std::vector{wide});
}

TEST_F(DevelopmentAidsTest, GizmosSpriteBuildsItsPreviewOncePerSprite) {
    const auto atlas = Atlas();
    // Registered under its path so the overload that takes a path can find it; later calls pass
    // the same atlas directly.
    engine.Resources().Register("Atlases/Test/Test", atlas);
    GizmosSprite gizmo;
    gizmo.SetSprite("Atlases/Test/Test", "Wide");
    const auto mesh = gizmo.PreviewMesh();
    ASSERT_NE(mesh, nullptr);
    // The sprite is centred on the origin, so its first corner lies at half its size: -40 / 2 and
    // -20 / 2.
    EXPECT_EQ(mesh->Vertices()[0], platform::Vector3(-20, -10, 0));
    EXPECT_EQ(gizmo.PreviewMaterial(), atlas->Material());
    gizmo.SetSprite("Atlases/Test/Test", "Wide");
    EXPECT_EQ(gizmo.PreviewMesh(), mesh) << "not built again";

    platform::LogCapture log;
    gizmo.SetSprite(atlas, "Missing");
    EXPECT_EQ(gizmo.PreviewMaterial(), nullptr) << "nothing to draw";
    // The test's own pointer keeps the mesh object around, so it can still be asked whether it was
    // destroyed.
    EXPECT_FALSE(mesh->IsAlive()) << "the old preview is destroyed at once";
    gizmo.SetSprite("Atlases/None/None", "Wide");
    EXPECT_EQ(gizmo.PreviewMaterial(), nullptr);

    gizmo.SetSprite(atlas, "Wide");
    const auto rebuilt = gizmo.PreviewMesh();
    // Release both drops the preview and destroys its mesh, which the pointer taken just before
    // lets the test check.
    gizmo.Release();
    EXPECT_EQ(gizmo.PreviewMesh(), nullptr);
    EXPECT_FALSE(rebuilt->IsAlive());
}

TEST_F(DevelopmentAidsTest, WebGetTextOfAnEmptyFileGivesNoneAndAFullOneItsText) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("regime-web-text-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "empty.txt").flush();
    std::ofstream(folder / "full.txt") << "news";

    int calls = 0;
    // Starts with a text so that ending without one proves the callback ran; the other starts
    // without one for the opposite reason.
    std::optional<std::string> empty = "unset";
    std::optional<std::string> full;
    // The reads run on workers: their results are taken on the first poll, a fixed frame.
    struct FixedFrameResults {
        FixedFrameResults() { platform::DeliveryOfNewJobs() = platform::WorkerDelivery::FirstPoll; }
        ~FixedFrameResults() { platform::DeliveryOfNewJobs() = platform::WorkerDelivery::AsReady; }
    } fixedFrames;
    Web::GetText("file://" + (folder / "empty.txt").string(), [&](auto text) { empty = text, ++calls; });
    Web::GetText("file://" + (folder / "full.txt").string(), [&](auto text) { full = text, ++calls; });
    // A request without a callback must run through without trouble; it adds nothing to the count,
    // which ends at 2 for three requests.
    Web::GetText("file://" + (folder / "full.txt").string(), nullptr);
    Frames(2);
    // The files go only after the frames in which the reads are taken, since the workers need them
    // until then.
    std::filesystem::remove_all(folder);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(empty, std::nullopt);
    EXPECT_EQ(full, "news");
    // The test never made this object: the requests created it. It is not persistent, so it does
    // not outlive its scene.
    SceneObject* object = engine.Scenes().FindObject("Web");
    ASSERT_NE(object, nullptr);
    EXPECT_FALSE(object->IsPersistent());
    EXPECT_EQ(&Web::instance(), object->GetComponent<Web>());
}

}  // namespace
}  // namespace Alpha::test
