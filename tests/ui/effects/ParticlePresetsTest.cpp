/*
 * Runs the registered particle presets through their life and checks that a replaced colour
 * gradient is applied exactly. Each preset is loaded, stepped and disposed of in turn within one
 * engine, with a weak handle telling whether its object still exists. Seeds are fixed in the
 * fixture so that runs repeat.
 */
#include "ui/effects/particle_presets.hpp"

#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "tests/platform/particles/ParticleTestSupport.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Alpha {
namespace {

using namespace platform;
using namespace platform::test;

class ParticlePresetsTest : public ParticleTest {
protected:
    ParticlePresetsTest() {
        RegisterParticlePresets(engine.Resources());
        ParticleSystem::ResetAutoSeeds(11);
    }
};

// Each preset loads by path, shows particles within a few hundred frames at 60 frames a
// second without a log entry, and then either has removed itself (one-shots) or still
// emits (effects its users stop).
TEST_F(ParticlePresetsTest, EveryPresetLoadsByPathAndRunsCleanly) {
    // These keep emitting until they are stopped; a preset not listed here must remove itself
    // within the 300 frames, so a new endless effect has to be added.
    const std::set<std::string> longRunning{"Particles/Rain", "Particles/Clouds", "Particles/CardFlames"};
    for (const ParticlePreset& preset : ParticlePresets()) {
        SCOPED_TRACE(preset.path);
        // A capture made inside the loop ties its entries to the current preset.
        LogCapture log;
        const auto asset = engine.Resources().Load<SceneAsset>(preset.path);
        ASSERT_NE(asset, nullptr);
        SceneObject& object = asset->Instantiate();
        const WeakHandle<SceneObject> handle(object);
        const std::vector<ParticleSystem*> systems = object.GetComponentsInChildren<ParticleSystem>();
        ASSERT_FALSE(systems.empty());
        for (ParticleSystem* system : systems) {
            // Systems that do not start by themselves would emit nothing and fail the peak check.
            if (!system->PlayOnAwake()) {
                system->Play();
            }
        }
        int peak = 0;
        for (int frame = 0; frame < 300; ++frame) {
            engine.Step(1.0f / 60.0f);
            // Once the object is gone the pointers in systems dangle, so they are not touched; the
            // engine still steps through the full 5 s.
            if (handle.Get() == nullptr) {
                continue;
            }
            int living = 0;
            for (const ParticleSystem* system : systems) {
                living += system->ParticleCount();
            }
            peak = std::max(peak, living);
        }
        EXPECT_GT(peak, 0);
        EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
        if (longRunning.contains(preset.path)) {
            ASSERT_NE(handle.Get(), nullptr);
            for (const ParticleSystem* system : systems) {
                EXPECT_TRUE(system->IsEmitting());
            }
            // Endless effects are removed by hand so that they do not run on beside the next
            // preset.
            DestroyImmediate(handle.Get());
        } else {
            EXPECT_EQ(handle.Get(), nullptr) << "a one-shot removes itself";
        }
    }
}

TEST_F(ParticlePresetsTest, CardFlamesTakeAReplacedColourOverLifetimeExactly) {
    SceneObject& flames = engine.Resources().Load<SceneAsset>("Particles/CardFlames")->Instantiate();
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    // The second list pairs an alpha with its time: 0 at the start, 0.67 at 0.14 of the life, 0 at
    // the end.
    const Gradient tint({{red, 0.0f}, {red, 1.0f}}, {{0.0f, 0.0f}, {0.67f, 0.14f}, {0.0f, 1.0f}});
    const auto systems = flames.GetComponentsInChildren<ParticleSystem>();
    ASSERT_EQ(systems.size(), 2u);
    for (ParticleSystem* system : systems) {
        system->SetColorOverLifetime(tint);
    }
    engine.Step(0.5f);
    for (const ParticleSystem* system : systems) {
        ASSERT_GT(system->ParticleCount(), 0);
        // A copy is aged, leaving the system's own particle alone. With 0.86 of its life remaining
        // it is 0.14 old, exactly on the gradient's middle key, so no interpolation blurs the
        // expected alpha of 0.67.
        Particle peak = system->Particles()[0];
        peak.remainingLifetime = peak.startLifetime * 0.86f;
        EXPECT_EQ(system->CurrentColor(peak), (Color{1.0f, 0.0f, 0.0f, 0.67f}));
    }
}

}  // namespace
}  // namespace Alpha
