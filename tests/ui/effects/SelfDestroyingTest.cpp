/*
 * Covers three ways an effect removes its own object: after its last cloud, in the first gap
 * without particles, and after a set time. Each test keeps a weak handle, because the object and
 * its components may vanish during a frame. Frames last 0.25 s, and the expected moments are
 * bracketed by one check before and one after.
 */
#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "tests/ui/effects/EffectTestSupport.hpp"
#include "ui/effects/Clouds.hpp"
#include "ui/effects/DestroyTimer.hpp"
#include "ui/effects/ParticleAutodestroy.hpp"

#include <gtest/gtest.h>

namespace Alpha::test {
namespace {

using platform::ParticleSystem;
using platform::SceneObject;
using platform::WeakHandle;

class SelfDestroyingTest : public EffectTest {
protected:
    // A quiet system that emits only when asked, its particles living `lifetime` seconds.
    static ParticleSystem& Emitter(SceneObject& object, float lifetime) {
        auto& system = object.AddComponent<ParticleSystem>();
        system.SetPlayOnAwake(false);
        // With no rate and no automatic start, particles come only from an explicit Emit, so the
        // test decides when the first one appears.
        system.SetEmissionRate(0);
        system.SetStartLifetime(lifetime);
        return system;
    }
};

TEST_F(SelfDestroyingTest, CloudsSitBeyondTheEdgesAndGoAfterTheirLastCloud) {
    SceneObject& object = engine.Resources().Load<platform::SceneAsset>("Particles/Clouds")->Instantiate();
    Clouds& clouds = *object.GetComponent<Clouds>();
    ASSERT_NE(clouds.Left, nullptr);
    ASSERT_NE(clouds.Right, nullptr);
    const WeakHandle<SceneObject> handle(object);
    Frames(1);
    EXPECT_EQ(object.transform().Position().z, Help::ScreenCenter().z - 9);
    EXPECT_EQ(clouds.Left->Object().transform().LocalPosition().x, -130 - Help::TargetScreenCenter().x);
    EXPECT_EQ(clouds.Right->Object().transform().LocalPosition().x, Help::TargetScreenCenter().x + 130);

    clouds.StartEffect();
    // A second start while already running must leave the effect playing.
    clouds.StartEffect();
    EXPECT_TRUE(clouds.Left->IsPlaying());
    Frames(8);
    ASSERT_GT(clouds.Left->ParticleCount() + clouds.Right->ParticleCount(), 0);
    // Destroy only stops the emission; the object stays until the drifting clouds have died, so
    // the handle is still set 2 s later.
    clouds.Destroy();
    EXPECT_FALSE(clouds.Left->IsPlaying());
    Frames(8);
    EXPECT_NE(handle.Get(), nullptr) << "clouds still drift";
    Frames(80);
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(SelfDestroyingTest, AutodestroyWaitsForTheFirstParticlesAndGoesInTheFirstGap) {
    SceneObject& object = SceneObject::Create("Burst");
    ParticleSystem& system = Emitter(object, 0.4f);
    auto& autodestroy = object.AddComponent<ParticleAutodestroy>();
    int first = 0;
    int second = 0;
    autodestroy.DestroyCallback.Add([&] { ++first; });
    autodestroy.DestroyCallback.Add([&] { ++second; });
    const WeakHandle<SceneObject> handle(object);
    // An empty system counts as not yet started rather than finished, or the object would go
    // before its first burst.
    Frames(6);
    EXPECT_NE(handle.Get(), nullptr) << "nothing emitted yet";
    EXPECT_FALSE(autodestroy.WasFired());

    system.Play();
    system.Emit(3);
    // One frame is 0.25 s, less than the 0.4 s lifetime, so the particles are still alive when the
    // flag is read.
    Frames(1);
    EXPECT_TRUE(autodestroy.WasFired());
    // The particles die after 0.4 s: the gap before a second burst ends the effect.
    Frames(3);
    EXPECT_EQ(handle.Get(), nullptr);
    // Both callbacks run, once each, though several frames passed.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(SelfDestroyingTest, ATimerDestroysAfterItsGameTime) {
    SceneObject& object = SceneObject::Create("Timed");
    object.AddComponent<DestroyTimer>().Time = 1.0f;
    const WeakHandle<SceneObject> handle(object);
    // Three frames are 0.75 s, short of the 1 s limit; three more reach 1.5 s.
    Frames(3);
    EXPECT_NE(handle.Get(), nullptr);
    Frames(3);
    EXPECT_EQ(handle.Get(), nullptr);

    SceneObject& frozen = SceneObject::Create("Frozen");
    frozen.AddComponent<DestroyTimer>().Time = 0.5f;
    const WeakHandle<SceneObject> held(frozen);
    // Twenty frames would be 5 s at normal speed, ten times the limit, so the timer must count
    // scaled time.
    engine.Time().SetTimeScale(0);
    Frames(20);
    EXPECT_NE(held.Get(), nullptr);

    SceneObject& at0 = SceneObject::Create("Now");
    // Time keeps its default here. The object is made while time stands still and must go within
    // two frames of time running again.
    at0.AddComponent<DestroyTimer>();
    const WeakHandle<SceneObject> now(at0);
    engine.Time().SetTimeScale(1);
    Frames(2);
    EXPECT_EQ(now.Get(), nullptr);
}

}  // namespace
}  // namespace Alpha::test
