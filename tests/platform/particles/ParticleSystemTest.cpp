/*
 * Steps an engine in 0.25 s frames and checks a particle system's course: when it emits, how long
 * particles live, when a run ends, and how seeds, transforms and the clock affect it. ParticleTest
 * supplies a system that is quiet until configured, with lifetimes so long that counts only grow
 * unless a test shortens them. Most tests set the system up, start it with Play or add particles
 * at once with Emit, then step frames and compare the living counts. StoppedCallbackTest adds a
 * short run and records the frames in which the Stopped handlers are called.
 */
#include "platform/particles/ParticleSystem.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "tests/platform/particles/ParticleTestSupport.hpp"

#include <gmock/gmock.h>

#include <vector>

namespace platform::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

TEST_F(ParticleTest, RateEmitsItsShareOfEachFrameAndCarriesTheFractions) {
    ParticleSystem& system = MakeSystem();
    system.SetEmissionRate(10.0f);
    system.Play();
    // 2.5 particles are due per 0.25 s frame.
    EXPECT_THAT(CountsOver(system, 4), ElementsAre(2, 5, 7, 10));
    // Half a particle is now due per frame: the first frame reaches 10.5 and adds none, the second
    // completes the eleventh.
    system.SetEmissionRate(2.0f);
    EXPECT_THAT(CountsOver(system, 2), ElementsAre(10, 11));
}

TEST_F(ParticleTest, BurstsFireAtTheirTimesInEveryCycle) {
    ParticleSystem& system = MakeSystem();
    system.SetDuration(1.0f);
    // At 0 s, and at 0.5 s and 0.75 s (two cycles 0.25 s apart).
    system.Emission().SetBursts({{0.0f, 3}, {0.5f, 2, 2, 0.25f}});
    system.Play();
    // A frame includes its start time but not its end, so the burst at 0.5 s falls in the third
    // frame, not the second. A cycle adds 3 + 2 + 2 = 7, and the second cycle, from the fifth
    // frame on, brings the total to 14.
    EXPECT_THAT(CountsOver(system, 8), ElementsAre(3, 3, 5, 7, 10, 10, 12, 14));
}

TEST_F(ParticleTest, ARunThatDoesNotLoopEmitsForItsDurationOnly) {
    ParticleSystem& system = MakeSystem();
    system.SetLooping(false);
    system.SetDuration(0.5f);
    system.SetEmissionRate(4.0f);
    system.Play();
    // 4 per second for 0.5 s makes 2 particles, and the later frames add none.
    EXPECT_THAT(CountsOver(system, 4), ElementsAre(1, 2, 2, 2));
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsPlaying()) << "playing until the last particle has died";
}

TEST_F(ParticleTest, StartDelayHoldsTheFirstEmission) {
    ParticleSystem& system = MakeSystem();
    system.SetStartDelay(0.5f);
    system.Emission().SetBursts({{0.0f, 4}});
    system.Play();
    // The delay takes up the first two frames; the burst's time of 0 counts from the end of the
    // delay.
    EXPECT_THAT(CountsOver(system, 3), ElementsAre(0, 0, 4));
}

TEST_F(ParticleTest, ParticlesDieWhenTheirLifetimeIsSpent) {
    ParticleSystem& system = MakeSystem();
    system.SetStartLifetime(0.6f);
    system.Emit(3);
    // Two frames use up 0.5 s of the 0.6 s, and the third takes the rest.
    EXPECT_THAT(CountsOver(system, 3), ElementsAre(3, 3, 0));

    // Births spread over the frame: the one born last in a frame dies last.
    system.SetStartLifetime(0.3f);
    system.SetEmissionRate(8.0f);
    system.Play();
    engine.Step();
    ASSERT_EQ(system.ParticleCount(), 2);
    EXPECT_GT(system.Particles()[1].remainingLifetime, system.Particles()[0].remainingLifetime);
    system.Stop();
    // After 0.25 s more, only a particle born in the last 0.05 s of the first frame is left, since
    // 0.3 - 0.25 = 0.05.
    EXPECT_THAT(CountsOver(system, 1), ElementsAre(1));
}

TEST_F(ParticleTest, MaxParticlesCapsEmission) {
    ParticleSystem& system = MakeSystem();
    system.SetMaxParticles(5);
    system.Emission().SetBursts({{0.0f, 8}});
    system.Play();
    system.Emit(3);
    // The 3 emitted by hand count towards the cap, so only 2 of the burst's 8 find room.
    EXPECT_THAT(CountsOver(system, 1), ElementsAre(5));
}

// A non-looping burst of particles living 0.6 s: emitted in the first frame, dead in the
// third.
class StoppedCallbackTest : public ParticleTest {
protected:
    StoppedCallbackTest() : system(MakeSystem()) {
        system.SetLooping(false);
        system.SetDuration(0.25f);
        system.SetStartLifetime(0.6f);
        system.Emission().SetBursts({{0.0f, 3}});
        // Frame numbers are stored rather than a plain count, so that tests can check when a call
        // came as well as how often.
        system.Stopped().Add([this] { calls.push_back(engine.Time().FrameCount()); });
    }

    ParticleSystem& system;
    std::vector<std::int64_t> calls;
};

TEST_F(StoppedCallbackTest, FiresOnceWhenTheLastParticleDies) {
    system.Play();
    Frames(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(system.IsPlaying());
    // Stepping well past the third frame would reveal a second call.
    Frames(5);
    EXPECT_THAT(calls, ElementsAre(3));
    EXPECT_TRUE(system.IsStopped());
}

TEST_F(StoppedCallbackTest, FiresOncePerPlay) {
    system.Play();
    Frames(4);
    system.Play();
    Frames(4);
    // The second run starts after frame 4, so its burst comes in frame 5 and dies in the third
    // frame of that run, frame 7.
    EXPECT_THAT(calls, ElementsAre(3, 7));
}

TEST_F(StoppedCallbackTest, StoppingALoopingSystemFiresWhenItsParticlesAreGone) {
    system.SetLooping(true);
    system.Play();
    Frames(8);
    EXPECT_TRUE(calls.empty()) << "a looping run never ends by itself";
    system.Stop();
    // After Stop the system counts as stopped at once, while its particles live on; the handler's
    // call waits until they are gone.
    EXPECT_TRUE(system.IsStopped());
    EXPECT_GT(system.ParticleCount(), 0);
    Frames(4);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(StoppedCallbackTest, NeverPlayedOrStillEmittingMeansNoCall) {
    system.Emit(2);
    system.Stop();
    // Four frames outlast the 0.6 s lifetime, so the particles emitted by hand die here; with no
    // Play before them, no run has ended.
    Frames(4);
    system.SetLooping(true);
    system.Play();
    // Clearing leaves no particles, but the system is still emitting, so an empty system alone
    // must not count as a finished run.
    system.Clear();
    Frames(1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(StoppedCallbackTest, AHandlerThatPlaysAgainKeepsTheObject) {
    system.SetStopAction(ParticleStopAction::Destroy);
    WeakHandle<SceneObject> object(system.Object());
    bool replayed = false;
    // Playing again from within the call has to cancel the pending Destroy. The flag allows this
    // once, so the second run ends for good and the object goes.
    system.Stopped().Add([&] {
        if (!replayed) {
            replayed = true;
            system.Play();
        }
    });
    Frames(1);
    system.Play();
    Frames(4);
    ASSERT_NE(object.Get(), nullptr);
    EXPECT_TRUE(system.IsPlaying());
    // The object is destroyed during these frames, so from here on only the weak handle may be
    // asked about it, not the system reference.
    Frames(4);
    EXPECT_EQ(object.Get(), nullptr);
}

TEST_F(StoppedCallbackTest, StopActionsApplyAfterTheCall) {
    system.SetStopAction(ParticleStopAction::Disable);
    system.Play();
    Frames(3);
    EXPECT_FALSE(system.Object().ActiveSelf());

    ParticleSystem& other = MakeSystem("Other");
    other.SetStopAction(ParticleStopAction::Destroy);
    WeakHandle<SceneObject> handle(other.Object());
    other.Play();
    // This system has emitted nothing, so no particle holds up the end of its run, and the next
    // frame applies the stop action.
    other.Stop();
    Frames(1);
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(ParticleTest, StopLetsParticlesLiveOnWhileClearRemovesThem) {
    ParticleSystem& system = MakeSystem();
    system.SetEmissionRate(8.0f);
    system.SetStartLifetime(1.0f);
    system.Play();
    Frames(4);
    const int before = system.ParticleCount();
    system.Stop();
    // At least one particle must die in the very first of these frames, and four frames make up
    // the whole 1 s lifetime, so none are left at the end.
    EXPECT_THAT(CountsOver(system, 4), ::testing::Each(::testing::Lt(before)));
    EXPECT_EQ(system.ParticleCount(), 0);

    system.Play();
    Frames(2);
    system.Clear();
    EXPECT_EQ(system.ParticleCount(), 0);
    // The rate of 8 per second gives 2 particles in this frame, without another Play.
    EXPECT_THAT(CountsOver(system, 1), ElementsAre(2)) << "Clear does not stop emitting";

    system.Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsPlaying());
}

TEST_F(ParticleTest, PlayOnAwakeStartsInTheFirstFrameUnlessToldOtherwise) {
    SceneObject& object = SceneObject::Create("Auto");
    auto& automatic = object.AddComponent<ParticleSystem>();
    auto& configured = object.AddComponent<ParticleSystem>();
    configured.SetPlayOnAwake(false);
    auto& stoppedFirst = object.AddComponent<ParticleSystem>();
    // An explicit Stop before the first frame also prevents the automatic start, although the
    // play-on-awake setting is left alone.
    stoppedFirst.Stop();
    EXPECT_FALSE(automatic.IsPlaying()) << "nothing plays before the first frame";
    engine.Step();
    EXPECT_TRUE(automatic.IsPlaying());
    EXPECT_FALSE(configured.IsPlaying());
    EXPECT_FALSE(stoppedFirst.IsPlaying());
}

TEST_F(ParticleTest, AFixedSeedRepeatsEveryRunAndSeedsDiffer) {
    // Speed, size and direction are all drawn from ranges, so a different random sequence shows up
    // in the positions and sizes. Clearing at the end keeps one run's particles out of the next
    // run's values.
    const auto run = [this](ParticleSystem& system) {
        system.SetStartSpeed({1.0f, 50.0f});
        system.SetStartSize({1.0f, 9.0f});
        system.Shape().SetSpreadAngle(360.0f);
        system.Emission().SetBursts({{0.0f, 5}});
        system.Play();
        engine.Step();
        std::vector<float> values;
        for (const Particle& p : system.Particles()) {
            values.insert(values.end(), {p.position.x, p.position.y, p.startSize});
        }
        system.Stop(ParticleStopBehavior::StopEmittingAndClear);
        return values;
    };
    ParticleSystem& first = MakeSystem("First");
    const std::vector<float> once = run(first);
    EXPECT_THAT(run(first), ElementsAreArray(once)) << "the same seed replays at each Play";
    ParticleSystem& second = MakeSystem("Second");
    EXPECT_THAT(run(second), ElementsAreArray(once));
    // MakeSystem gives every system the seed 7, which is why the first two systems agree; 8 must
    // lead elsewhere.
    second.SetRandomSeed(8);
    EXPECT_NE(run(second), once);
}

TEST_F(ParticleTest, AutomaticSeedsFollowARepeatableSequence) {
    const auto sizes = [this] {
        // The automatic seeds come from a sequence shared by all systems, so it is set back before
        // each system is made; otherwise the second would get the next seed.
        ParticleSystem::ResetAutoSeeds(3);
        ParticleSystem& system = MakeSystem();
        system.SetUseAutoRandomSeed(true);
        system.SetStartSize({0.0f, 1.0f});
        system.Emission().SetBursts({{0.0f, 2}});
        system.Play();
        engine.Step();
        std::vector<float> result;
        for (const Particle& p : system.Particles()) {
            result.push_back(p.startSize);
        }
        return result;
    };
    const std::vector<float> first = sizes();
    EXPECT_THAT(sizes(), ElementsAreArray(first));
    // Guards against a trivial pass: equal sizes throughout would repeat as well.
    EXPECT_NE(first[0], first[1]);
}

TEST_F(ParticleTest, GravityAndSpeedMoveParticlesInTheirSpace) {
    ParticleSystem& local = MakeSystem("Local");
    ParticleSystem& world = MakeSystem("World");
    world.SetSimulationSpace(ParticleSimulationSpace::World);
    for (ParticleSystem* system : {&local, &world}) {
        system->SetStartSpeed(4.0f);
        // Gravity is expected to pull along world -y in both systems, even though the local one
        // simulates in axes turned by 90 degrees.
        system->SetGravity({0.0f, -8.0f, 0.0f});
        // Emits along its local +x: turned 90 degrees, that is world +y.
        system->Shape().SetDirection({1.0f, 0.0f, 0.0f});
        system->Object().transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
        system->Emit(1);
    }
    Frames(2);
    // Up at 4 units/s, slowed by 8 units/s² over two 0.25 s steps: v = 4 - 2 - 2, y = 0.5 + 0.
    for (ParticleSystem* system : {&local, &world}) {
        const Vector3 position = system->WorldPosition(system->Particles()[0]);
        EXPECT_NEAR(position.x, 0.0f, 1e-5f);
        EXPECT_NEAR(position.y, 0.5f, 1e-5f);
    }
    // Moving the object afterwards carries local particles along, while those in world space stay
    // where they were.
    local.Object().transform().SetPosition({10.0f, 0.0f, 0.0f});
    world.Object().transform().SetPosition({10.0f, 0.0f, 0.0f});
    EXPECT_NEAR(local.WorldPosition(local.Particles()[0]).x, 10.0f, 1e-4f);
    EXPECT_NEAR(world.WorldPosition(world.Particles()[0]).x, 0.0f, 1e-5f);
}

TEST_F(ParticleTest, TheTransformsScaleWidensTheEmissionLine) {
    ParticleSystem& system = MakeSystem();
    system.SetStartSpeed(0.0f);
    system.Shape().SetWidth(1.0f);
    system.Object().transform().SetLocalScale({2000.0f, 1.0f, 1.0f});
    system.Emit(200);
    float lowest = 0.0f;
    float highest = 0.0f;
    for (const Particle& p : system.Particles()) {
        lowest = std::min(lowest, p.position.x);
        highest = std::max(highest, p.position.x);
        EXPECT_EQ(p.position.y, 0.0f);
    }
    EXPECT_GE(lowest, -1000.0f);
    EXPECT_LE(highest, 1000.0f);
    // The bounds above would hold even if every particle sat at 0. These two ask for the line to
    // be filled into its outer tenth on either side; the fixed seed makes the outcome repeatable.
    EXPECT_LT(lowest, -800.0f);
    EXPECT_GT(highest, 800.0f);
}

TEST_F(ParticleTest, APausedClockFreezesTheSimulation) {
    ParticleSystem& system = MakeSystem();
    system.SetEmissionRate(8.0f);
    system.SetStartLifetime(0.5f);
    system.Play();
    Frames(1);
    engine.Time().SetTimeScale(0.0f);
    // Running on, the clock would add 2 particles per frame and kill the first after 0.5 s; a
    // steady 2 shows that both emission and ageing stand still.
    EXPECT_THAT(CountsOver(system, 4), ElementsAre(2, 2, 2, 2));
}

TEST_F(ParticleTest, LeavingTheActiveHierarchyRemovesTheParticles) {
    ParticleSystem& system = MakeSystem();
    system.SetEmissionRate(8.0f);
    system.Play();
    Frames(1);
    system.Object().SetActive(false);
    // The particles are gone as soon as the object is deactivated, with no frame in between.
    EXPECT_EQ(system.ParticleCount(), 0);
    system.Object().SetActive(true);
    EXPECT_THAT(CountsOver(system, 1), ElementsAre(2)) << "a playing system plays on";
}

TEST_F(ParticleTest, ALongFrameOfALoopingSystemStaysCheap) {
    ParticleSystem& system = MakeSystem();
    system.SetDuration(0.05f);
    system.SetStartLifetime(1.0f);
    system.Emission().SetBursts({{0.0f, 1}});
    system.Play();
    // A million seconds hold 20 million cycles of 0.05 s, far too many to emit and age one by one.
    engine.Step(1e6f);
    // Only the bursts of the last second (20 cycles) can still be alive.
    EXPECT_LE(system.ParticleCount(), 21);
    // One particle either way of 20 allows for cycles at the edges of that last second.
    EXPECT_GE(system.ParticleCount(), 19);
}

}  // namespace
}  // namespace platform::test
