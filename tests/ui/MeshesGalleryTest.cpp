/*
 * Draws one scene of procedural meshes and checks the resulting picture. BuildMeshes is handed to
 * DrawGallery as a callback that fills the scene, and the returned frame is compared in two ways:
 * against a stored golden image for three screen shapes, and byte by byte between runs with the
 * water film, without it and with its shader name cleared. Log entries count as results too: the
 * golden test accepts none, the shader test exactly one.
 */
#include "game/root/SceneController.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "platform/sprites/SpriteCamera.hpp"
#include "tests/support/expect_golden.hpp"
#include "tests/ui/gallery_draw.hpp"
#include "ui/Palette.hpp"
#include "ui/effects/ScreenWater.hpp"
#include "ui/meshes/CurveMesh.hpp"
#include "ui/meshes/RadialGradient.hpp"
#include "ui/meshes/RadialRaysMesh.hpp"
#include "ui/meshes/ShurikenGradient.hpp"
#include "ui/meshes/ShurikenMesh.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Alpha::test {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

// The object is moved before T is attached, so T already finds its final position when it is
// added.
template <class T>
T& Add(const std::string& name, Vector3 position) {
    SceneObject& object = SceneObject::Create(name);
    object.transform().SetPosition(position);
    return object.AddComponent<T>();
}

// With the object at the origin, the end points can be written directly as design positions. Both
// ribbons share the dash sizes set here; only course, colours and shift differ.
CurveMesh& Ribbon(Vector2 from, Vector2 to, Vector2 out, Vector2 in, Color near, Color far, float shift) {
    auto& curve = Add<CurveMesh>("Ribbon", {0, 0, 0});
    curve.SetPoint0(from);
    curve.SetPoint1(to);
    curve.SetVector0(out);
    curve.SetVector1(in);
    curve.SetSegmentWidth(28);
    curve.SetSegmentHeight(14);
    curve.SetSegmentSpread(0.5f);
    curve.SetSegmentShift(shift);
    curve.SetColorFactor(1);
    curve.SetColor1(near);
    curve.SetColor2(far);
    return curve;
}

// The procedural meshes on the 640 x 1136 design: a proportional radial gradient behind
// the top, a shuriken frame and a burst of rays in the middle, two dashed ribbons below,
// the whole under a vignette hole overlay, with the rain's water film on the camera.
void BuildMeshes(bool water) {
    // Depth layers the scene: glow and frame at z 1, rays and ribbons at 0, vignette at -2, so a
    // lower z lies nearer the viewer.
    auto& glow = Add<RadialGradient>("Glow", {20, 840, 1});
    glow.SetContentSize({600, 280});
    glow.SetColor1(Palette::Teal);
    glow.SetColor2(Palette::AlmostBlack);
    glow.SetUvSpread(0.3f);

    auto& frame = Add<ShurikenGradient>("Frame", {330, 520, 1});
    frame.SetContentSize({290, 260});
    frame.BoundSize = {12, 12};
    frame.GradientSize = {44, 44};
    frame.SetColor1(Palette::LightGold);
    frame.SetColor2(Palette::DarkRed);

    // The rays come from their own factory, so they are placed afterwards, and Load() follows once
    // all the settings are in.
    auto& rays = RadialRaysMesh::Create();
    rays.Object().transform().SetPosition({165, 650, 0});
    rays.SetRayLenght(150);
    rays.SetRaysCount(12);
    rays.SetRayAngle(16);
    rays.SetGradientShift(0.45f);
    rays.SetColor(Palette::FreeYellow);
    rays.Load();

    Ribbon({70, 250}, {570, 420}, {180, 220}, {-120, -260}, Palette::LightGold, Palette::Gold, 0.0f);
    Ribbon({70, 120}, {570, 160}, {250, -90}, {-250, 90}, Palette::LightGreen, Palette::MoneyGreen, 0.35f);

    auto& vignette = Add<ShurikenMesh>("Vignette", {320, 568, -2});
    // Centred on the design, with 70% of its size: 0.7 * 640 = 448 and 0.7 * 1136 = 795.2, cut to
    // 795.
    vignette.Build({320, 568, -2}, {448, 795}, {0, 0, 0, 0.75f}, 90);

    if (water) {
        // The film goes on the current scene's sprite camera, so this must run while a
        // SceneController exists, as it does inside DrawGallery's callback.
        ScreenWater& film = ScreenWater::AddTo(SceneController::Instance()->SpriteCamera()->Object());
        film.Intens = 0.08f;
        film.SetEnabled(true);
    }
}

// The name ends both the golden's file name and the test's name, so it must be unique and use only
// letters, digits and underscores.
struct Aspect {
    const char* name;
    int width;
    int height;
};

class MeshesGalleryTest : public ::testing::TestWithParam<Aspect> {};

// REGIME_UPDATE_GOLDEN=1 writes new goldens after an intended change.
TEST_P(MeshesGalleryTest, MatchesTheGoldenImage) {
    const Aspect aspect = GetParam();
    // Capturing starts before the draw, so anything logged while building or rendering fails the
    // test; the image is still compared afterwards.
    platform::LogCapture log;
    const platform::WorldFrame frame = DrawGallery(aspect.width, aspect.height, [] { BuildMeshes(true); }, "meshes");
    for (const auto& entry : log.Entries()) {
        ADD_FAILURE() << entry.message;
    }
    ExpectMatchesGolden(frame.image, std::string(REGIME_GOLDEN_DIR) + "/meshes_" + aspect.name + ".png");
}

INSTANTIATE_TEST_SUITE_P(Aspects, MeshesGalleryTest,
                         ::testing::Values(Aspect{"design", 180, 320}, Aspect{"phone", 180, 390},
                                           Aspect{"tablet", 240, 320}),
                         [](const ::testing::TestParamInfo<Aspect>& info) { return std::string(info.param.name); });

// The water film moves the picture; without its shader it says so once and leaves the
// picture as it is.
TEST(MeshesGalleryWaterTest, TheFilmDistortsAndWithoutItsShaderLeavesThePicture) {
    const auto dry = DrawGallery(180, 320, [] { BuildMeshes(false); }, "meshes_dry");
    const auto wet = DrawGallery(180, 320, [] { BuildMeshes(true); }, "meshes_wet");
    // This difference gives the later equality its meaning: a film that never drew would pass that
    // one too.
    EXPECT_NE(dry.image.Bytes(), wet.image.Bytes());

    // Created after the first two draws, so the single entry expected below can only come from the
    // third.
    platform::LogCapture log;
    const auto unset = DrawGallery(
        180, 320,
        [] {
            BuildMeshes(true);
            SceneController::Instance()->SpriteCamera()->Object().GetComponent<ScreenWater>()->shaderRGB.clear();
        },
        "meshes_unset");
    EXPECT_EQ(unset.image.Bytes(), dry.image.Bytes());
    // An assertion that stops the test, because the next line indexes the first entry.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Sat shaders are not set up! Disabling saturation effect.");
}

}  // namespace
}  // namespace Alpha::test
