/*
 * Drives the sound manager with test clips and checks what reaches the mixer, the audio sources,
 * the recording backend and the player profile. Music alternates between two sources while mixer
 * snapshots do the fading, effects overlap on one source, and a voice replaces the voice before
 * it. The fixture instantiates the manager from its asset, then looks it up together with the
 * mixer that the tests inspect.
 */
#include "game/root/SoundManager.hpp"

#include "core/profile/Player.hpp"
#include "game/root/sound_manager_asset.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/audio_assets.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "tests/platform/audio/AudioTestSupport.hpp"

#include <gtest/gtest.h>

namespace Alpha::test {
namespace {

using platform::test::Clip;

// The sound manager's asset in a scene, over the recording backend.
class SoundManagerTest : public platform::test::AudioTest {
protected:
    SoundManagerTest() {
        SoundManager::Reset();
        Player::SetRealPlayer(nullptr);
        // The loaders and the asset are registered before the asset is loaded, and a scene exists
        // before it is instantiated; the lookup of the instance comes after that.
        platform::RegisterAudioLoaders(engine.Resources());
        RegisterSoundManagerAsset(engine.Resources());
        engine.Scenes().CreateScene("First");
        engine.Resources().Load<platform::SceneAsset>(SoundManagerAsset)->Instantiate();
        sound = SoundManager::Instance();
        mixer = engine.Resources().Load<platform::AudioMixer>(platform::AudioMixerPath);
    }
    ~SoundManagerTest() override {
        SoundManager::Reset();
        Player::SetRealPlayer(nullptr);
    }

    std::string Target() const { return mixer->TargetSnapshot()->Name(); }
    // Asks the backend for live voices instead of the manager, so a clip that was assigned but
    // never started does not count as playing.
    bool Playing(const std::string& clip) const { return !backend.LiveVoicesOf(clip).empty(); }

    SoundManager* sound = nullptr;
    std::shared_ptr<platform::AudioMixer> mixer;
};

TEST_F(SoundManagerTest, TheAssetCarriesTheManagerAcrossSceneLoads) {
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->Object().IsPersistent());
    EXPECT_NE(sound->Music1LPSnapshot, nullptr);
    EXPECT_EQ(sound->DuckSource->OutputAudioMixerGroup()->Name(), "Voice");
}

TEST_F(SoundManagerTest, TwoPiecesOfMusicAlternateSourcesAndTheFirstFadesOut) {
    sound->PlayMusic(Clip("Audio/BGM/menu_theme", 10.0f));
    EXPECT_EQ(sound->MusicSource1->Clip()->Name(), "Audio/BGM/menu_theme");
    EXPECT_EQ(Target(), "Music1");
    sound->PlayMusic(Clip("Audio/BGM/map_theme", 10.0f));
    EXPECT_EQ(sound->MusicSource2->Clip()->Name(), "Audio/BGM/map_theme");
    EXPECT_EQ(Target(), "Music2");
    EXPECT_TRUE(Playing("Audio/BGM/menu_theme")) << "not stopped: the snapshot fades it";
    EXPECT_TRUE(sound->IsMusicPlaying());
    // The third piece goes back to the first source and takes the place of the clip that was
    // fading out there.
    sound->PlayMusic(Clip("Audio/BGM/third", 10.0f));
    EXPECT_EQ(sound->MusicSource1->Clip()->Name(), "Audio/BGM/third");
    sound->StopMusic();
    EXPECT_FALSE(sound->IsMusicPlaying());
}

TEST_F(SoundManagerTest, LowpassMovesTheMixerOnceAndMusicReturnsToThePlainSnapshot) {
    sound->PlayMusic(Clip("Audio/BGM/menu_theme", 10.0f));
    Frames(10);
    sound->Lowpass(true);
    const platform::AudioMixerSnapshot* moved = mixer->TargetSnapshot();
    EXPECT_EQ(Target(), "Music1Lowpass");
    Frames(1);
    // Read one frame into the fade. No frame is stepped before the second reading, so exact
    // equality holds unless the repeated call changes the cutoff itself.
    const float halfway = mixer->FindGroup("Music")->Cutoff();
    sound->Lowpass(true);
    EXPECT_EQ(mixer->TargetSnapshot(), moved);
    EXPECT_EQ(mixer->FindGroup("Music")->Cutoff(), halfway) << "the fade under way was not restarted";

    sound->PlayMusic(Clip("Audio/BGM/map_theme", 10.0f));
    EXPECT_EQ(Target(), "Music2") << "new music fades to the plain snapshot";
    // The flag and the mixer now disagree: the flag is on while the target is the plain snapshot.
    // A repeated true is no change of the flag, so nothing moves; it takes an off and an on to
    // reach the lowpass snapshot of the second source.
    sound->Lowpass(true);
    EXPECT_EQ(Target(), "Music2") << "the flag is still on";
    sound->Lowpass(false);
    EXPECT_EQ(Target(), "Music2");
    sound->Lowpass(true);
    EXPECT_EQ(Target(), "Music2Lowpass");
}

TEST_F(SoundManagerTest, MutesSwitchTheSourcesAndAreStoredInTheProfile) {
    sound->SetMuteMusic(true);
    EXPECT_TRUE(sound->MuteMusic());
    EXPECT_FALSE(Player::RealPlayer().MusicEnabled());
    // Unmutes one source behind the manager's back to show that MuteMusic needs both sources
    // muted.
    sound->MusicSource2->SetMute(false);
    EXPECT_FALSE(sound->MuteMusic()) << "only when both are muted";
    // MuteMusic already reads false here, yet the call must still store the setting. Skipping it
    // as unchanged would leave music disabled in the profile.
    sound->SetMuteMusic(false);
    EXPECT_TRUE(Player::RealPlayer().MusicEnabled());

    sound->SetMuteSfx(true);
    EXPECT_TRUE(sound->MuteSfx());
    EXPECT_TRUE(sound->DuckSource->Mute()) << "voices too";
    EXPECT_FALSE(Player::RealPlayer().SfxEnabled());
    sound->SetMuteSfx(false);
    EXPECT_FALSE(sound->DuckSource->Mute());
    EXPECT_TRUE(Player::RealPlayer().SfxEnabled());
}

TEST_F(SoundManagerTest, EffectsOverlapOnTheirSourceAndFadedOnesDuckTheMusic) {
    sound->PlayMusic(Clip("Audio/BGM/menu_theme", 10.0f));
    sound->PlaySfx(Clip("Audio/SFX/ui_click", 0.5f));
    sound->PlaySfx(Clip("Audio/SFX/ui_click", 0.5f));
    EXPECT_EQ(backend.LiveVoicesOf("Audio/SFX/ui_click").size(), 2u);
    // Taken after the two plain clicks and before the faded effect, so the difference below comes
    // from the ducking alone.
    const float plain = mixer->Value(*mixer->FindGroup("Music"), platform::MixerProperty::Volume);
    sound->PlaySfx(Clip("Audio/SFX/window_open", 0.5f), true);
    EXPECT_EQ(mixer->Value(*mixer->FindGroup("Music"), platform::MixerProperty::Volume),
              plain + platform::AudioMixer::VoiceDuckDb);
    // The typed null pointer selects the overload that takes a clip; the next line covers a path
    // with no clip behind it.
    sound->PlaySfx(std::shared_ptr<const platform::AudioClip>{});
    sound->PlaySfx("Audio/SFX/missing");
    // The four are one piece of music, two clicks and one window sound.
    EXPECT_EQ(backend.LiveVoices().size(), 4u) << "no clip plays nothing";
}

TEST_F(SoundManagerTest, AVoiceReplacesTheOneBeforeAndWaitsForItsDelay) {
    sound->PlayVoice(Clip("Audio/SFX/voice1", 5.0f));
    EXPECT_TRUE(Playing("Audio/SFX/voice1"));
    sound->PlayVoice(Clip("Audio/SFX/voice2", 5.0f), 0.5f);
    // The old voice stops when the new one is requested, not when its delay ends, so there is
    // silence in between.
    EXPECT_FALSE(Playing("Audio/SFX/voice1"));
    EXPECT_FALSE(Playing("Audio/SFX/voice2"));
    Frames(3);
    EXPECT_TRUE(Playing("Audio/SFX/voice2"));
    sound->StopVoice();
    EXPECT_FALSE(Playing("Audio/SFX/voice2"));
}

}  // namespace
}  // namespace Alpha::test
