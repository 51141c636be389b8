/*
 * Follows the rain effect through its fades, its sound and its link to the water on the screen.
 * The rain prefab drives three things together: emission rate, sound volume and water intensity. A
 * frame is 0.25 s, so the 3 s fade takes twelve frames and six reach the middle. Tests that want
 * water add it to the root camera before making the rain.
 */
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "game/root/sound_manager_asset.hpp"
#include "tests/ui/effects/EffectTestSupport.hpp"
#include "ui/effects/Rain.hpp"
#include "ui/effects/ScreenWater.hpp"

#include <gtest/gtest.h>

namespace Alpha::test {
namespace {

class RainTest : public EffectTest {
protected:
    Rain& MakeRain() {
        return *engine.Resources().Load<platform::SceneAsset>("Particles/Rain")->Instantiate().GetComponent<Rain>();
    }
};

TEST_F(RainTest, ItStandsAboveTheScreenAndFadesInOverThreeSeconds) {
    ScreenWater& water = ScreenWater::AddTo(RootCamera());
    Rain& rain = MakeRain();
    ASSERT_NE(rain.Particle, nullptr);
    EXPECT_EQ(rain.Water(), &water);
    const platform::Vector3 emitter = rain.Particle->Object().transform().Position();
    EXPECT_EQ(emitter.x, Help::ScreenCenter().x - 200);
    EXPECT_EQ(emitter.y, Help::TargetScreenSize().y + 200);
    EXPECT_EQ(rain.Particle->Object().transform().LocalScale().x, 2 * Help::ScreenSize().x);

    rain.StartEffect();
    // Read before any frame runs: with no renderer the water component switches itself off within
    // a frame, as the last test shows.
    EXPECT_TRUE(water.Enabled());
    EXPECT_EQ(water.Intens, 0.0f);
    EXPECT_TRUE(rain.Particle->IsPlaying());
    Frames(6);
    // Half of the 3 s fade gives half of each full value: 50 for the rate, 1 for the volume, 0.08
    // for the water.
    EXPECT_FLOAT_EQ(rain.Particle->EmissionRate(), 25.0f);
    EXPECT_FLOAT_EQ(rain.Sfx()->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(water.Intens, 0.04f);
    Frames(6);
    EXPECT_EQ(rain.State(), 0);
    EXPECT_EQ(rain.Sfx()->Volume(), 1.0f);
    EXPECT_EQ(water.Intens, 0.08f);
    // The rate may stop one frame short of its end value: 50 × 11 / 12 is about 45.8, inside these
    // bounds, while volume and water must land exactly.
    EXPECT_LT(rain.Particle->EmissionRate(), 50.0f);
    EXPECT_GT(rain.Particle->EmissionRate(), 45.0f);

    // The fade out ends with everything off and the object switched off.
    rain.StopEffect();
    Frames(6);
    // Halfway down is 25, not half of 45.8, so the fade out counts from the full 50.
    EXPECT_FLOAT_EQ(rain.Particle->EmissionRate(), 25.0f);
    EXPECT_FLOAT_EQ(water.Intens, 0.04f);
    Frames(6);
    EXPECT_EQ(rain.Sfx()->Volume(), 0.0f);
    EXPECT_EQ(water.Intens, 0.0f);
    EXPECT_FALSE(water.Enabled());
    EXPECT_FALSE(rain.Object().ActiveSelf());
    EXPECT_FALSE(rain.Particle->IsPlaying());
}

TEST_F(RainTest, SimpleGraphicsLeaveTheWaterAloneAndATimeScaleOfZeroFreezesTheFade) {
    // Set before the effect starts, so that both fades run with simple graphics on.
    Player::RealPlayer().SetSimpleGraphic(true);
    ScreenWater& water = ScreenWater::AddTo(RootCamera());
    Rain& rain = MakeRain();
    rain.StartEffect();
    engine.Time().SetTimeScale(0);
    Frames(4);
    EXPECT_EQ(rain.Sfx()->Volume(), 0.0f);
    engine.Time().SetTimeScale(1);
    // Twelve frames are needed in full, since the four frozen ones added nothing to the fade.
    Frames(12);
    EXPECT_EQ(rain.Sfx()->Volume(), 1.0f);
    rain.StopEffect();
    Frames(12);
    EXPECT_FALSE(water.Enabled());
    // The fades in the first test stay between 0 and 0.08, so a negative value shows that neither
    // fade wrote here.
    EXPECT_EQ(water.Intens, -0.04f);
}

TEST_F(RainTest, TheSoundFollowsTheEffectsMuteWithinAFrame) {
    RegisterSoundManagerAsset(engine.Resources());
    // The manager has to exist before the test reaches it through Instance().
    engine.Resources().Load<platform::SceneAsset>(SoundManagerAsset)->Instantiate();
    ScreenWater::AddTo(RootCamera());
    Rain& rain = MakeRain();
    rain.StartEffect();
    SoundManager::Instance()->SetMuteSfx(true);
    Frames(1);
    EXPECT_TRUE(rain.Sfx()->Mute());
    SoundManager::Instance()->SetMuteSfx(false);
    Frames(1);
    EXPECT_FALSE(rain.Sfx()->Mute());
}

TEST_F(RainTest, WithoutScreenWaterTheRainFallsDryAndSaysSoOnce) {
    platform::LogCapture log;
    Rain& rain = MakeRain();
    rain.StartEffect();
    // One frame more than the twelve of the fade, in both directions, so a report repeated per
    // frame or per fade would push the count above one.
    Frames(13);
    rain.StopEffect();
    Frames(13);
    int reports = 0;
    for (const auto& entry : log.Entries()) {
        reports += entry.message.find("ScreenWater") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(rain.Water(), nullptr);
    EXPECT_FALSE(rain.Object().ActiveSelf());
}

TEST_F(RainTest, ScreenWaterWithoutImageEffectsSwitchesItselfOff) {
    ScreenWater& water = ScreenWater::AddTo(RootCamera());
    EXPECT_EQ(water.shaderRGB, ScreenWater::WaterShader);
    ASSERT_NE(water.WaterFlows, nullptr);
    water.SetEnabled(true);
    Frames(1);
    EXPECT_FALSE(water.Enabled()) << "no renderer draws here";
    EXPECT_EQ(water.Material(), nullptr);
}

}  // namespace
}  // namespace Alpha::test
