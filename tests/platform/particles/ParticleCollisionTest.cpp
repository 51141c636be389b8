/*
 * Steps a particle system by fixed frames to check that a collider kills the particles inside it
 * and reports its object, and that a speed limit holds them back. The particles are placed
 * directly with SetParticles, so emission plays no part.
 */
#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/BoxCollider2D.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "tests/platform/particles/ParticleTestSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::test {
namespace {

// A lifetime of 10 s outlasts the few 0.25 s frames stepped here, so a particle that vanishes was
// killed by the collision.
Particle At(Vector3 position, Vector3 velocity = {}) {
    Particle particle;
    particle.position = position;
    particle.velocity = velocity;
    particle.startLifetime = particle.remainingLifetime = 10.0f;
    return particle;
}

TEST_F(ParticleTest, AParticleInsideACatcherDiesAndIsReportedToTheOwner) {
    ParticleSystem& system = MakeSystem();
    system.SetSimulationSpace(ParticleSimulationSpace::World);
    SceneObject& catcherObject = SceneObject::Create("Catcher");
    // The catcher lies at z -10 while the particles are at z 0 and 5, so hits must not depend on
    // depth.
    catcherObject.transform().SetPosition({10.0f, 0.0f, -10.0f});
    auto& catcher = catcherObject.AddComponent<BoxCollider2D>();
    catcher.SetSize({4.0f, 4.0f});
    system.Collision().AddCollider(catcher);
    std::vector<std::string> hits;
    system.Collided().Add([&hits](SceneObject& other) { hits.push_back(other.Name()); });

    // Switched off, the module lets particles through.
    system.SetParticles({At({10.0f, 0.0f, 0.0f})});
    engine.Step();
    EXPECT_EQ(system.ParticleCount(), 1);

    system.Collision().SetEnabled(true);
    // The box spans x 8 to 12 and y -2 to 2: the first and third particles are inside, the second
    // survives.
    system.SetParticles({At({10.0f, 0.0f, 0.0f}), At({0.0f, 0.0f, 0.0f}), At({9.0f, 1.0f, 5.0f})});
    engine.Step();
    EXPECT_EQ(system.ParticleCount(), 1);
    EXPECT_EQ(hits, (std::vector<std::string>{"Catcher", "Catcher"}));

    catcherObject.SetActive(false);
    system.SetParticles({At({10.0f, 0.0f, 0.0f})});
    engine.Step();
    EXPECT_EQ(system.ParticleCount(), 1);
    EXPECT_EQ(hits.size(), 2u);
}

TEST_F(ParticleTest, TheVelocityLimitHoldsTheSpeedWhileOn) {
    ParticleSystem& system = MakeSystem();
    system.SetLimitVelocityOverLifetimeEnabled(true);
    system.SetSpeedLimit(2.0f);
    system.SetParticles({At({}, {6.0f, 8.0f, 0.0f})});
    engine.Step();
    EXPECT_FLOAT_EQ(system.Particles()[0].velocity.Magnitude(), 2.0f);
    // The limit acts before the move: speed 10 is cut to 2, velocity (6, 8) becomes (1.2, 1.6),
    // and 1.2 x 0.25 s gives 0.3.
    EXPECT_FLOAT_EQ(system.Particles()[0].position.x, 0.3f);

    system.SetLimitVelocityOverLifetimeEnabled(false);
    system.SetParticles({At({}, {6.0f, 8.0f, 0.0f})});
    engine.Step();
    EXPECT_FLOAT_EQ(system.Particles()[0].velocity.Magnitude(), 10.0f);
}

}  // namespace
}  // namespace platform::test
