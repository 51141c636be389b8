/*
 * Renders a vertical scene switch off screen and checks pixels halfway through the slide. Two
 * scenes are filled with one plain colour apiece, so the colour at a point tells which scene
 * covers it. The test starts the switch, steps to the middle of the slide, takes the height of the
 * moving edge from the old root's position and samples above, below and just over that edge.
 */
#include "game/root/SceneController.hpp"
#include "game/root/SceneTranslatorManager.hpp"
#include "game/root/VerticalSceneTranslator.hpp"
#include "game/root/root_camera.hpp"
#include "game/root/scene_shadow.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderSystem.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"

#include <gtest/gtest.h>

namespace Alpha::test {
namespace {

// A full-screen quad of one colour under the scene's root.
void Fill(platform::SceneObject& root, platform::Color color) {
    auto mesh = std::make_shared<platform::Mesh>("Fill");
    // The corners run bottom left, top left, top right, bottom right, so the two triangles share
    // the diagonal from 0 to 2. The size equals the target's, which puts one design unit on one
    // pixel.
    mesh->SetVertices({{0.0f, 0.0f}, {0.0f, 1136.0f}, {640.0f, 1136.0f}, {640.0f, 0.0f}});
    mesh->SetColors({color, color, color, color});
    mesh->SetUv({{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    // The bounds come from the vertices, so this has to follow SetVertices.
    mesh->RecalculateBounds();
    platform::SceneObject& quad = platform::SceneObject::Create("Fill", &root);
    quad.AddComponent<platform::MeshFilter>().SetSharedMesh(std::move(mesh));
    quad.AddComponent<platform::MeshRenderer>().SetMaterial(std::make_shared<platform::Material>());
}

// The root camera over the design-sized off-screen target, 1/60 s frames; a blue "Old"
// scene switching to a green "New" one.
class SceneSwitchRenderTest : public platform::test::EngineTest {
protected:
    SceneSwitchRenderTest() : target(640, 1136), renderer(engine, target.Device()) {
        // The controller and the metrics are static state that outlives a test, so they are
        // cleared here as well as in the destructor.
        SceneController::Reset();
        Help::ResetMetrics();
        engine.Time().SetFixedStep(1.0f / 64.0f);
        RegisterRootCamera(engine.Resources());
        RegisterSceneShadow(engine.Resources());
        engine.Scenes().RegisterScene("Old", [](platform::SceneObject& root) { Fill(root, {0.0f, 0.0f, 1.0f, 1.0f}); });
        engine.Scenes().RegisterScene("New", [](platform::SceneObject& root) { Fill(root, {0.0f, 1.0f, 0.0f, 1.0f}); });
        engine.Scenes().LoadScene("Old");
        SceneController::Instance();
    }
    ~SceneSwitchRenderTest() override {
        Help::ResetMetrics();
        SceneController::Reset();
    }

    // The drawn pixel at a design point (y up from the bottom edge).
    platform::Color32 At(float x, float y) {
        const platform::Image image = renderer.ReadScreenPixels({0, 0, 640, 1136});
        // Image rows count down from the top: y = 0 reads row 1135 and y = 1100 reads row 35. A y
        // of 1136 or more would give a negative row.
        return image.GetPixel(static_cast<int>(x), 1135 - static_cast<int>(y));
    }

    // The order matters: the renderer is built from the target's device, and destruction runs in
    // reverse, so the renderer goes first and the session last.
    platform::SdlSession sdl;
    platform::SdlSurfaceTarget target;
    platform::RenderSystem renderer;
};

TEST_F(SceneSwitchRenderTest, MidSlideTheOldSceneAndItsShadowLieOverTheNewOne) {
    SceneTranslatorManager* switcher = SceneTranslatorManager::Instance();
    switcher->SwitchScene("New", std::make_shared<VerticalSceneTranslator>(0.0f));
    while (!switcher->AnimationInProgress()) {
        Frames(1);
    }
    // The actions' first tick, then about half the 0.7 s slide.
    Frames(1 + 22);
    const float y = engine.Scenes().GetSceneByName("Old")->FindRootObject("SceneRoot")->transform().LocalPosition().y;
    // These limits keep the fixed sample points valid: the edge at 1136 + y lies between 236 and
    // 836, so y = 100 is inside the old scene and y = 1100 is well above it.
    ASSERT_LT(y, -300.0f);
    ASSERT_GT(y, -900.0f);
    // The old scene's top edge, with the strip above it.
    const float edge = 1136.0f + y;

    const platform::Color32 top = At(320, 1100);
    EXPECT_GT(top.g, 200) << "the new scene shows above";
    EXPECT_LT(top.b, 50);
    const platform::Color32 bottom = At(320, 100);
    EXPECT_GT(bottom.b, 200) << "the old scene still covers the bottom";
    EXPECT_LT(bottom.g, 50);
    const platform::Color32 shadow = At(320, edge + 10.0f);
    // Measured against the unshaded green at the top. The low blue below rules out that the sample
    // hit the old scene instead.
    EXPECT_LT(shadow.g, top.g - 40) << "the strip darkens the new scene just above the old one's edge";
    EXPECT_LT(shadow.b, 50);
}

}  // namespace
}  // namespace Alpha::test
