/*
 * Renders one smoke puff into an off-screen surface and reads the pixels back, so the path from
 * preset through particle system to renderer is covered. The fixture sets up a camera matched to
 * the surface, and the test judges the picture by brightness rather than by an exact image.
 */
#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderSystem.hpp"
#include "tests/platform/particles/ParticleTestSupport.hpp"
#include "ui/effects/particle_presets.hpp"

#include <gtest/gtest.h>

namespace Alpha {
namespace {

using namespace platform;
using namespace platform::test;

// A 200 x 100 off-screen target under a camera showing world x 0..200, y 0..100 on black.
class ParticleDrawTest : public ParticleTest {
protected:
    // An orthographic size of 50 is half the visible height, and the 2:1 target doubles the width:
    // 100 by 200 units, one per pixel.
    ParticleDrawTest() : target(200, 100), renderer(engine, target.Device()) {
        SceneObject& eye = SceneObject::Create("Camera");
        eye.transform().SetPosition({100.0f, 50.0f, -10.0f});
        auto& camera = eye.AddComponent<Camera>();
        camera.SetOrthographicSize(50.0f);
        camera.SetBackgroundColor(Color::Black());
        RegisterParticlePresets(engine.Resources());
    }

    // Members are built in this order and destroyed in reverse, so the renderer goes before the
    // target whose device it was given.
    SdlSession sdl;
    SdlSurfaceTarget target;
    RenderSystem renderer;
};

TEST_F(ParticleDrawTest, APuffDrawsAroundWhereItWasPlaced) {
    LogCapture log;
    SceneObject& puff = engine.Resources().Load<SceneAsset>("Particles/Puff")->Instantiate();
    puff.transform().SetPosition({100.0f, 50.0f, 0.0f});
    // A fixed seed, set before the first step, makes the counted pixels repeatable.
    puff.GetComponent<ParticleSystem>()->SetRandomSeed(5);
    engine.Step(1.0f / 30.0f);
    engine.Step(1.0f / 30.0f);

    const Image frame = renderer.ReadScreenPixels({0, 0, 200, 100});
    int lit = 0;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            lit += frame.GetPixel(x, y).r > 40 ? 1 : 0;
        }
    }
    // The threshold is 1 percent of the 20000 pixels.
    EXPECT_GT(lit, 200) << "grey smoke on black";
    EXPECT_GT(frame.GetPixel(100, 50).r, 40);
    EXPECT_EQ(frame.GetPixel(2, 2), (Color32{0, 0, 0, 255})) << "nothing far from the puff";
    // The message is streamed only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
}

}  // namespace
}  // namespace Alpha
