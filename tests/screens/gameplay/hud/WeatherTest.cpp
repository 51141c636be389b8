/*
 * Checks how the gameplay screen's music and weather answer to what happens in the world. The
 * music tests turn lists of region events into a world and read the chosen kind, or count how
 * often a track was played. The weather tests start and stop effects on a root object and look
 * both at the weather's own answers and at the scene below the root. The two can differ for a
 * while, because a stopped effect is reported as over at once while its fog still needs time to
 * vanish.
 */
#include "core/random.hpp"
#include "core/world/RegionEvent.hpp"
#include "core/world/World.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "platform/render/material_assets.hpp"
#include "screens/gameplay/hud/GameplayMusic.hpp"
#include "screens/gameplay/hud/GameplayWeather.hpp"
#include "tests/support/ScreenFixture.hpp"
#include "ui/Palette.hpp"
#include "ui/effects/Clouds.hpp"
#include "ui/effects/FallingBombsEffect.hpp"
#include "ui/effects/Rain.hpp"
#include "ui/effects/effect_assets.hpp"
#include "ui/meshes/ShurikenMesh.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Alpha::test {
namespace {

using BGM = GameplayMusic::BGM;
using Types = RegionEvent::Types;

// Each inner list becomes one region numbered by its place, and an empty list a region without
// events: {{Plague}, {}} gives region 0 with a plague and a quiet region 1.
World MakeWorld(const std::vector<std::vector<Types>>& regions) {
    World world(0);
    for (std::size_t i = 0; i < regions.size(); ++i) {
        Region& region = world.Regions.emplace_back(static_cast<int>(i));
        for (const Types type : regions[i]) {
            RegionEvent e;
            e.Type = type;
            region.Events.push_back(e);
        }
    }
    return world;
}

class GameplayMusicTest : public ::Testing::ScreenFixture {
protected:
    int Tracks(const std::string& path) const { return Played(path); }
};

TEST_F(GameplayMusicTest, WarWinsOverTheEventThemeWhichWinsOverTheStandardMusicInAnyRegionOrder) {
    // The first two rows hold the same events in swapped regions, so the order cannot decide. A
    // war that has started or been won does not count as War here and leaves the standard music,
    // as does a world with no regions.
    const struct {
        std::vector<std::vector<Types>> regions;
        BGM music;
    } cases[] = {
        {{{Types::Plague}, {Types::War}}, BGM::War},
        {{{Types::War}, {Types::Plague}}, BGM::War},
        {{{Types::PopularPassion}, {Types::Sabotage, Types::Cataclysm}}, BGM::Event},
        {{{Types::Plague}, {}}, BGM::Event},
        {{{Types::PopularPassion}, {Types::WarStarted, Types::WarVictory}}, BGM::Std},
        {{}, BGM::Std},
    };
    for (const auto& c : cases) {
        // A new object for each row, so the kind chosen for one world cannot influence the next.
        GameplayMusic music;
        music.UpdateMusic(MakeWorld(c.regions));
        EXPECT_EQ(music.Bgm(), c.music) << static_cast<int>(c.music);
    }
}

TEST_F(GameplayMusicTest, EachKindPlaysItsTrackOnceAndTheStandardOneIsDrawnAtRandom) {
    platform::Random::InitState(1);
    GameplayMusic music;
    EXPECT_EQ(music.Bgm(), BGM::None);
    music.SetMusic(BGM::Std);
    // Either track may be drawn, so the two counts are added up; the sum is 1 whichever it was.
    const int first = Tracks("Audio/BGM/ambient_music") + Tracks("Audio/BGM/map_theme");
    music.SetMusic(BGM::Std);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(Tracks("Audio/BGM/ambient_music") + Tracks("Audio/BGM/map_theme"), 1) << "the second Std changes nothing";

    music.SetMusic(BGM::War);
    EXPECT_EQ(Tracks("Audio/BGM/war_theme"), 1);
    music.SetMusic(BGM::Event);
    EXPECT_EQ(Tracks("Audio/BGM/plague_theme"), 1);
    music.SetMusic(BGM::Std);
    // Only the kind is checked this time, since the new draw may pick the same track again or the
    // other one.
    EXPECT_EQ(music.Bgm(), BGM::Std);
}

// The music changes at moments of the clock, not of the rules: its draw comes from the
// engine's generator (above 0.5 the ambient track), and a seeded game's draws stay the same.
TEST_F(GameplayMusicTest, TheStandardTrackIsDrawnFromTheEnginesGeneratorAndTheRulesOneIsUntouched) {
    std::vector<std::string> tracks;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        // The draw is made here once to learn its result, then the generator is seeded again so
        // that the music meets the same number. This works only as long as the music's first draw
        // is the one that picks the track.
        platform::Random::InitState(seed);
        const bool ambient = platform::Random::Range(0.0f, 1.0f) > 0.5f;
        platform::Random::InitState(seed);
        Help::SetRandom(std::make_unique<RandomGenerator>(seed));
        // Plays add up over the eight rounds, so only the difference within a round tells what
        // this one played.
        const int ambientBefore = Tracks("Audio/BGM/ambient_music");
        GameplayMusic music;
        music.SetMusic(BGM::Std);
        EXPECT_EQ(Tracks("Audio/BGM/ambient_music") - ambientBefore, ambient ? 1 : 0) << seed;
        tracks.push_back(ambient ? "ambient" : "map");
        // A fresh generator with the same seed gives the first number of the row. Had the music
        // drawn from the rules' generator, that one would already be a step further and the two
        // would part.
        RandomGenerator untouched(seed);
        EXPECT_EQ(Help::Random().Next(1'000'000), untouched.Next(1'000'000)) << seed;
    }
    // Both tracks have to turn up among the eight seeds, or the checks above would have covered
    // only one side of the draw.
    EXPECT_NE(std::find(tracks.begin(), tracks.end(), "ambient"), tracks.end());
    EXPECT_NE(std::find(tracks.begin(), tracks.end(), "map"), tracks.end());
    Help::SetRandom(nullptr);
}

// The weather under a gameplay root at the screen's centre, with the effects' assets.
class GameplayWeatherTest : public ::Testing::ScreenFixture {
protected:
    // The assets are registered before a test can start an effect, and the root is given a frame
    // before the weather is built on it.
    GameplayWeatherTest() {
        platform::RegisterMaterialAssets(engine.Resources());
        RegisterEffectAssets(engine.Resources());
        root = &platform::SceneObject::Create("SceneRoot");
        root->transform().SetPosition({320, 568, 0});
        Frames(1);
    }
    // Counts the fogs in the scene itself, so one that the weather has already stopped still
    // counts until it is removed.
    int Fogs() const { return static_cast<int>(root->GetComponentsInChildren<ShurikenMesh>(true).size()); }

    platform::SceneObject* root = nullptr;
};

TEST_F(GameplayWeatherTest, ASecondCataclysmStartMakesNoSecondFogAndTheNextStartReusesTheRain) {
    GameplayWeather weather(*root);
    weather.StartCataclysmEffect();
    ASSERT_NE(weather.RainEffect(), nullptr);
    ASSERT_NE(weather.RainFog(), nullptr);
    EXPECT_EQ(weather.RainFog()->Object().transform().Parent(), &root->transform());
    weather.StartCataclysmEffect();
    EXPECT_EQ(Fogs(), 1);
    // Kept to compare with later: the second start must return this very object.
    Rain* rain = weather.RainEffect();
    EXPECT_EQ(rain->State(), 1);
    ASSERT_NE(rain->Particle, nullptr);
    EXPECT_FLOAT_EQ(rain->Particle->Object().transform().Position().x, Help::ScreenCenter().x - 200)
        << "the rain stands where its asset puts it on the screen";

    // The flag and the rain's state change at once, but the fog is given two seconds to clear.
    weather.StopCataclysmEffect();
    EXPECT_FALSE(weather.IsRaining());
    EXPECT_EQ(rain->State(), -1);
    Seconds(2.0f);
    EXPECT_EQ(Fogs(), 0) << "the fog is dispelled and removed";

    // The rain is the old one, but the fog is new: the count had fallen to 0 and is 1 again.
    weather.StartCataclysmEffect();
    EXPECT_EQ(weather.RainEffect(), rain);
    EXPECT_EQ(Fogs(), 1);
}

TEST_F(GameplayWeatherTest, APlagueHasCloudsAndGreenFogAndEachPlagueGetsNewClouds) {
    GameplayWeather weather(*root);
    // Stopping a plague that never started must be harmless and leave nothing behind.
    weather.StopPlagueEffect();
    EXPECT_EQ(Fogs(), 0);

    weather.StartPlagueEffect();
    weather.StartPlagueEffect();
    ASSERT_NE(weather.CloudsEffect(), nullptr);
    EXPECT_EQ(Fogs(), 1);
    EXPECT_EQ(weather.PlagueFog()->Color(), Palette::PlagueFog);
    // The clouds are let go as soon as the plague stops, unlike the rain and the bombs, which stay
    // for the next start.
    weather.StopPlagueEffect();
    EXPECT_EQ(weather.CloudsEffect(), nullptr);
    weather.StartPlagueEffect();
    EXPECT_NE(weather.CloudsEffect(), nullptr);
}

TEST_F(GameplayWeatherTest, BombsFallFromAboveTheTopEdgeUntilTheWarStopsAndStopAllEndsEverything) {
    GameplayWeather weather(*root);
    // The three effects run side by side, so stopping them all has to end each one separately.
    weather.StartWarEffect();
    weather.StartCataclysmEffect();
    weather.StartPlagueEffect();
    FallingBombsEffect* bombs = weather.Bombs();
    ASSERT_NE(bombs, nullptr);
    EXPECT_TRUE(bombs->EmissionEnabled());
    // The bombs start one bomb's height above the top edge, so they enter from outside the screen:
    // with the edge at 1136 and a bomb 100 high, that is 1236. Across, the emitter stands at half
    // its width, 320 for a width of 640.
    EXPECT_FLOAT_EQ(bombs->transform().Position().y, Help::TargetScreenMax().y + bombs->BombSize.y);
    EXPECT_FLOAT_EQ(bombs->transform().Position().x, bombs->EmissionWidth * 0.5f);

    weather.StopAllEffects();
    EXPECT_FALSE(weather.IsBombing());
    EXPECT_FALSE(weather.IsRaining());
    EXPECT_FALSE(weather.IsPlague());
    // The bombs object is still read after the stop, so stopping may only switch off its emission
    // and must not destroy it.
    EXPECT_FALSE(bombs->EmissionEnabled());
    weather.StartWarEffect();
    EXPECT_EQ(weather.Bombs(), bombs) << "the bombs are kept for the next war";
}

}  // namespace
}  // namespace Alpha::test
