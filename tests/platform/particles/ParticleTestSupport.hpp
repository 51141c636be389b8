#pragma once

#include "platform/engine/SceneObject.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"

namespace platform::test {

// An engine in fixed steps of 0.25 s with a scene, and a system that emits nothing by
// itself until a test sets it up: no rate, a fixed seed, lifetimes of 100 s.
class ParticleTest : public EngineTest {
protected:
    ParticleTest() { engine.Scenes().CreateScene("Test"); }

    ParticleSystem& MakeSystem(const char* name = "Emitter") {
        SceneObject& object = SceneObject::Create(name);
        auto& system = object.AddComponent<ParticleSystem>();
        system.SetPlayOnAwake(false);
        system.SetEmissionRate(0.0f);
        system.SetRandomSeed(7);
        system.SetStartLifetime(100.0f);
        return system;
    }

    // The living count after each of `frames` frames.
    std::vector<int> CountsOver(const ParticleSystem& system, int frames) {
        std::vector<int> counts;
        for (int i = 0; i < frames; ++i) {
            engine.Step();
            counts.push_back(system.ParticleCount());
        }
        return counts;
    }
};

}  // namespace platform::test
