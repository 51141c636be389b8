/*
 * Covers the RuntimeTools helpers that build meshes, textures, pulse actions and attach points
 * while the game runs, together with the MathEx angle and constants and the language code table.
 * The RuntimeTools tests run on an engine with a registered root camera, because physical sizes
 * and pulses go through the controller's camera and action manager. The MathEx tests and the table
 * test need no engine. Expected values are mostly worked out by hand, and errors are checked
 * through the captured log or the exception text.
 */
#include "game/root/RuntimeTools.hpp"

#include "game/root/MathEx.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/SystemLanguageProvider.hpp"
#include "game/root/actions/ActionObject.hpp"
#include "game/root/root_camera.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/Image.hpp"
#include "platform/sprites/Sprite.hpp"
#include "platform/sprites/SpriteAttachPoints.hpp"
#include "platform/sprites/SpriteCamera.hpp"
#include "platform/sprites/SpriteCollection.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Alpha::test {
namespace {

using platform::Vector2;
using platform::Vector3;

// Only registers the root camera; the controller is built when a test or a helper first asks for
// it. The reset on both sides keeps its static state from passing between tests.
class RuntimeToolsTest : public platform::test::EngineTest {
protected:
    RuntimeToolsTest() {
        SceneController::Reset();
        RegisterRootCamera(engine.Resources());
        engine.Scenes().CreateScene("Empty");
    }
    ~RuntimeToolsTest() override { SceneController::Reset(); }
};

TEST_F(RuntimeToolsTest, QuadMeshesHaveTheirCornersInOrder) {
    // The arguments are x, y, width and height: 10 + 30 = 40 is the right edge and 20 + 40 = 60
    // the top. Corners run lower left, upper left, upper right, lower right, and both triangles
    // start at corner 0 and turn clockwise with y pointing up.
    auto mesh = RuntimeTools::CreateQuadMesh(10, 20, 30, 40, {1, 0, 0, 1});
    EXPECT_EQ(mesh->Vertices(), (std::vector<Vector3>{{10, 20, 0}, {10, 60, 0}, {40, 60, 0}, {40, 20, 0}}));
    EXPECT_EQ(mesh->Triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(mesh->Normals(), std::vector<Vector3>(4, Vector3{0, 0, -1}));
    EXPECT_EQ(mesh->Tangents(), std::vector<platform::Vector4>(4, platform::Vector4{1, 0, 0, -1}));
    EXPECT_EQ(mesh->Colors(), std::vector<platform::Color>(4, platform::Color{1, 0, 0, 1}));

    // Here the mesh is placed by size and anchor. An anchor of one half puts the origin in the
    // middle, so 100 x 50 reaches from -50, -25 to 50, 25.
    RuntimeTools::UpdateQuadMesh(*mesh, {100, 50}, {0.5f, 0.5f});
    EXPECT_EQ(mesh->Vertices(), (std::vector<Vector3>{{-50, -25, 0}, {-50, 25, 0}, {50, 25, 0}, {50, -25, 0}}));
    RuntimeTools::UpdateQuadMesh(*mesh, platform::Color::White());
    EXPECT_EQ(mesh->Colors()[3], platform::Color::White());

    // At this aspect 768 * 1136 / 1024 = 852 units are visible, 212 more than the design width of
    // 640. Half of that lies on each side, so the mesh runs from -106 to 746.
    engine.Screen().SetSize(768, 1024);
    auto full = RuntimeTools::CreateFullScreenMesh();
    EXPECT_NEAR(full->Vertices()[0].x, -106.0f, 0.01f);
    EXPECT_NEAR(full->Vertices()[2].x, 746.0f, 0.01f);
    EXPECT_NEAR(full->Vertices()[2].y, 1136.0f, 0.01f);
}

TEST_F(RuntimeToolsTest, KeptTexturesAreTwoByTwoPlanesRemadeOnceDestroyed) {
    auto shade = RuntimeTools::ShadeTexture2D();
    EXPECT_EQ(shade->Width(), 2);
    EXPECT_EQ(shade->Format(), platform::TextureFormat::Alpha8);
    // Alpha8 stores the alpha in one byte, so 0.6 is kept as a step of 1/255 and compared with a
    // tolerance.
    EXPECT_NEAR(shade->GetPixel(1, 1).a, 0.6f, 0.01f);
    // The material shares the kept texture rather than having a copy of its own.
    EXPECT_EQ(RuntimeTools::ShadeMaterial()->MainTex(), shade);
    EXPECT_EQ(RuntimeTools::ShadeMaterial()->Shader(), "Sprites/Default");
    shade->Destroy();
    EXPECT_NE(RuntimeTools::ShadeTexture2D(), shade);
    // Unlike the shade texture, colour planes are not kept: two calls with the same colour and
    // format give two textures.
    EXPECT_NE(RuntimeTools::ColorPlaneTexture2D(platform::Color::White(), platform::TextureFormat::RGB24),
              RuntimeTools::ColorPlaneTexture2D(platform::Color::White(), platform::TextureFormat::RGB24));
}

TEST_F(RuntimeToolsTest, MissingAtlasesAndFontsAreLoggedAndRaisedOnRequest) {
    platform::LogCapture log;
    // With false a missing atlas gives null and an error in the log; with true, as for the font
    // below, it raises an exception.
    EXPECT_EQ(RuntimeTools::LoadSpriteCollectionData("Atlases/None/None", false), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Atlas 'Atlases/None/None' is not found"));
    // Written out instead of using EXPECT_THROW so that the message can be checked too.
    // ADD_FAILURE catches the case where nothing is thrown.
    try {
        RuntimeTools::LoadFontData("Fonts/None", true);
        ADD_FAILURE() << "no error raised";
    } catch (const platform::FileNotFoundError& error) {
        EXPECT_STREQ(error.what(), "Font 'Fonts/None' is not found");
    }
}

TEST_F(RuntimeToolsTest, DpiAndPhysicalSizes) {
    // 160 is the fallback for a screen that reports no density.
    EXPECT_EQ(RuntimeTools::GetDPI(), 160.0f) << "the desktop reports none";
    SceneController::Instance()->SpriteCamera()->SetPixelsPerMeter(2.0f);
    // 0.0254 m is one inch, so 160 pixels at the fallback density, and 2 pixels per meter on the
    // camera turn them into 80 points.
    EXPECT_NEAR(RuntimeTools::MetersToPoints(0.0254f), 80.0f, 1e-3f);
    // The density is read at each call, so the new value counts at once.
    engine.Screen().SetDpi(320.0f);
    EXPECT_EQ(RuntimeTools::GetDPI(), 320.0f);
}

TEST_F(RuntimeToolsTest, APulseOfDefaultsGrowsAndShrinksForeverUnderItsTag) {
    engine.Time().SetFixedStep(0.1f);
    auto& control = platform::SceneObject::Create("Control").AddComponent<ActionObject>();
    Frames(1);
    // The zeros select the defaults, which the frames below show to be 0.8 s each way and a growth
    // of 0.05. The tag 7 is what StopAction uses later to find the pulse.
    auto pulse = RuntimeTools::CreatePulseAction(7, 0, 0);
    EXPECT_EQ(pulse->Tag, 7);
    control.RunAction(pulse);
    // The first frame applies progress 0, eight more make 0.8 s.
    Frames(9);
    EXPECT_NEAR(control.Scale().x, 1.05f, 1e-4f) << "0.8 s up by 0.05";
    Frames(8);
    EXPECT_NEAR(control.Scale().y, 1.0f, 1e-4f) << "and down again";
    // Another 3 s, nearly two full cycles of 1.6 s, so an action that ended after a few rounds
    // would be gone by now.
    Frames(30);
    EXPECT_EQ(SceneController::Instance()->ActionManager().ActionCount(control), 1) << "forever";
    control.StopAction(7);
    EXPECT_EQ(SceneController::Instance()->ActionManager().ActionCount(control), 0);
}

// The second call uses a different layer, so the 8 on the grandchild can only come from the
// recursion, which has to go deeper than direct children.
TEST_F(RuntimeToolsTest, SetLayerReachesDescendantsOnlyWhenRecursing) {
    auto& parent = platform::SceneObject::Create("Parent");
    auto& child = platform::SceneObject::Create("Child", &parent);
    auto& grandchild = platform::SceneObject::Create("Grandchild", &child);
    RuntimeTools::SetLayer(parent, 5, false);
    EXPECT_EQ(parent.Layer(), 5);
    EXPECT_EQ(child.Layer(), 0);
    RuntimeTools::SetLayer(parent, 8, true);
    EXPECT_EQ(grandchild.Layer(), 8);
}

TEST_F(RuntimeToolsTest, AttachPointsGetStepsOfDepthInTheirOrder) {
    platform::SpriteDefinition badge;
    badge.name = "Badge";
    badge.cell = {0, 0, 2, 2};
    badge.size = {20, 20};
    badge.attachPoints = {{"a", {1, 2, 0}, 0}, {"b", {3, 4, 0}, 0}, {"c", {5, 6, 0}, 0}};
    // The collection receives a copy of badge, so later depth changes do not show in the local
    // variable.
    auto atlas =
        std::make_shared<platform::SpriteCollection>("Atlases/Test/Test", platform::Image(4, 4), std::vector{badge});
    auto& sprite = platform::SceneObject::Create("Sprite").AddComponent<platform::Sprite>();
    sprite.SetSprite(atlas, "Badge");
    // Reads the depths from the sprite's current definition, where the helpers write them.
    const auto zOf = [&sprite] {
        std::vector<float> z;
        for (const auto& point : sprite.CurrentSprite()->attachPoints) {
            z.push_back(point.position.z);
        }
        return z;
    };
    // The point at index i gets start + i * step, so -2 and -0.5 give -2, -2.5 and -3. These
    // values are exact as floats and can be compared for equality.
    platform::SpriteAttachPoints& points = RuntimeTools::CreateSpriteAttachPoints(sprite, -2.0f, -0.5f);
    EXPECT_EQ(zOf(), (std::vector<float>{-2.0f, -2.5f, -3.0f}));
    ASSERT_NE(points.Point("c"), nullptr);
    // The object made for the point takes the new depth as well, not just the definition.
    EXPECT_EQ(points.Point("c")->transform().LocalPosition().z, -3.0f);
    // A start of 0 means "leave the depths alone" whatever the step is, so this call cannot move
    // the first point to depth 0.
    RuntimeTools::UpdateSpriteAttachPoints(sprite, 0.0f, 1.0f);
    EXPECT_EQ(zOf(), (std::vector<float>{-2.0f, -2.5f, -3.0f})) << "a z of 0 leaves them";
    RuntimeTools::UpdateSpriteAttachPoints(sprite, 1.0f, 1.0f);
    EXPECT_EQ(zOf(), (std::vector<float>{1.0f, 2.0f, 3.0f}));
}

// Angles are in radians, counterclockwise from the x axis, and run from 0 up to 2 pi. The range
// differs from atan2: the direction (1, -1) gives 7 pi / 4, not -pi / 4.
TEST(MathExTest, AngleForLineCoversEveryQuadrantAndTheAxes) {
    constexpr float pi = std::numbers::pi_v<float>;
    struct Case {
        Vector2 to;
        float angle;
    };
    const Case cases[] = {
        {{1, 0}, 0.0f},          {{1, 1}, pi / 4},        {{0, 1}, pi / 2},      {{-1, 1}, 3 * pi / 4},
        {{-1, 0}, pi},           {{-1, -1}, 5 * pi / 4},  {{0, -1}, 3 * pi / 2}, {{1, -1}, 7 * pi / 4},
    };
    for (const Case& c : cases) {
        // Near 7 pi / 4 neighbouring floats are about 4.8e-7 apart, so the tolerance leaves room
        // for roughly two steps of rounding.
        EXPECT_NEAR(MathEx::AngleForLine({0, 0}, c.to), c.angle, 1e-6f) << c.to.x << "," << c.to.y;
    }
    // Shows that the start point is subtracted: from (2, 3) to (2, 9) is straight up.
    EXPECT_NEAR(MathEx::AngleForLine({2, 3}, {2, 9}), pi / 2, 1e-6f);
    // NaN is unequal to everything, itself included, so it needs isnan; callers with possibly
    // equal points have to check for it.
    EXPECT_TRUE(std::isnan(MathEx::AngleForLine({4, 4}, {4, 4}))) << "equal points have no direction";
}

// Compared exactly, so a constant that is one float step off fails.
TEST(MathExTest, ConstantsAreTheNearestFloats) {
    EXPECT_EQ(MathEx::M_PI, 3.14159265f);
    EXPECT_EQ(MathEx::M_PI_X_2, 6.28318531f);
    EXPECT_EQ(MathEx::M_SQRT1_2, 0.707106781f);
    EXPECT_EQ(MathEx::M_2_SQRTPI, 1.12837917f);
    EXPECT_EQ(MathEx::M_LOG10E, 0.434294482f);
}

TEST(SystemLanguageProviderTest, CodesOfTheTableAndTheLogOfUnknownValues) {
    using platform::SystemLanguage;
    struct Case {
        SystemLanguage language;
        // Empty when the language is known but has no code.
        std::optional<std::string> code;
    };
    const Case cases[] = {
        {SystemLanguage::English, "en"},
        {SystemLanguage::Chinese, "zh-CN"},
        {SystemLanguage::ChineseSimplified, "zh-CNS"},
        {SystemLanguage::ChineseTraditional, "zh-CNT"},
        {SystemLanguage::Norwegian, "no"},
        {SystemLanguage::Vietnamese, "vi"},
        {SystemLanguage::Arabic, "ar"},
        {SystemLanguage::Ukrainian, std::nullopt},
        {SystemLanguage::Afrikaans, std::nullopt},
        {SystemLanguage::Unknown, std::nullopt},
    };
    platform::LogCapture log;
    for (const Case& c : cases) {
        EXPECT_EQ(SystemLanguageProvider::SystemLanguageToCode(c.language), c.code) << static_cast<int>(c.language);
    }
    EXPECT_TRUE(log.Entries().empty()) << "languages without a code are silent";
    // 43 is not in the table at all, which is logged, whereas a known language without a code is
    // not. The log was empty until here, so its single entry must come from this call.
    EXPECT_EQ(SystemLanguageProvider::SystemLanguageToCode(static_cast<SystemLanguage>(43)), std::nullopt);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Not inplemented 43");
}

// The provider asks the running engine for the language and then maps it to its code.
TEST_F(RuntimeToolsTest, TheSystemLanguageCodeReadsTheEngine) {
    engine.Application().SetSystemLanguage(platform::SystemLanguage::German);
    EXPECT_EQ(SystemLanguageProvider::GetSystemLanguageCode(), "de");
}

}  // namespace
}  // namespace Alpha::test
