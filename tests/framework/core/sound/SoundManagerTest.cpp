/*
 * Checks the sound manager's volume levels, muting, playlists, snapshots and effects through a
 * recording audio backend and a real mixer. The fixture builds a manager with its own audio
 * sources and keeps the mixer, so tests set a level on the manager and read the decibels from the
 * mixer. Playlist tests register short clips, run frames and then compare the recorded starts.
 * Clip paths matter, since a start counts as music only when its path begins with "Music/".
 */
#include "framework/core/FrameworkHelp.hpp"
#include "framework/core/sound/SoundManager.hpp"
#include "framework/data/PlayerData.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/RandomGenerator.hpp"
#include "tests/framework/core/ManagersFixture.hpp"
#include "tests/framework/data/StorageTestEnvironment.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Ostra::testing {
namespace {

class SoundManagerTest : public ManagersFixture {
protected:
    // Each source sits on its own child object of the manager. Setup is filled by position, and
    // its four sources have the same pointer type, so swapping two would still compile.
    SoundManager& MakeManager(std::shared_ptr<platform::AudioMixer> withMixer,
                              SoundManager::PlayingOrder order = SoundManager::PlayingOrder::Default) {
        mixer = withMixer;
        platform::SceneObject& object = platform::SceneObject::Create("SoundManager");
        const auto source = [&object](const char* name) {
            return &platform::SceneObject::Create(name, &object).AddComponent<platform::AudioSource>();
        };
        SoundManager::Setup setup{mixer, source("Music1"), source("Music2"), source("Sfx"), source("Duck"), order};
        return object.AddComponent<SoundManager>(setup);
    }

    SoundManager& MakeManager() { return MakeManager(platform::AudioMixer::CreateDefault()); }

    // The clip started on each frame a music source started one, in order.
    std::vector<std::string> MusicStarts() const {
        // Reads the whole event history without clearing it, so the result also holds starts from
        // earlier steps of the same test.
        std::vector<std::string> clips;
        for (const auto& event : audio.Events()) {
            if (event.kind == platform::RecordingAudioBackend::EventKind::Start && event.clip.starts_with("Music/")) {
                clips.push_back(event.clip);
            }
        }
        return clips;
    }

    std::shared_ptr<platform::AudioMixer> mixer;
};

TEST_F(SoundManagerTest, LevelsBecomeDecibelsAndReadBack) {
    SoundManager& sound = MakeManager();
    struct Case {
        float level;
        float decibels;
    };
    // The scale is linear in decibels: -80 plus 100 times the level, with the level first clamped
    // to 0..1. So 0.5 gives -30 and 0.8 gives 0, while -1 and 2 end at the limits -80 and 20.
    for (const Case& c : {Case{1.0f, 20.0f}, Case{0.5f, -30.0f}, Case{-1.0f, -80.0f}, Case{2.0f, 20.0f},
                          Case{0.8f, 0.0f}, Case{0.0f, -80.0f}}) {
        sound.SetSfxVolume(c.level);
        EXPECT_FLOAT_EQ(mixer->GetFloat("SfxVolume"), c.decibels) << c.level;
    }
    sound.SetMasterVolume(0.3f);
    // A level of 0.3 is stored as about -50 dB and converted back, so the comparison allows for
    // float rounding.
    EXPECT_NEAR(sound.MasterVolume(), 0.3f, 1e-6f);
}

TEST_F(SoundManagerTest, MutedMusicKeepsItsLevelForTheUnmute) {
    SoundManager& sound = MakeManager();
    sound.SetMuteMusic(true);
    EXPECT_FLOAT_EQ(mixer->GetFloat("BgmVolume"), -80.0f);
    // While muted, the level reads as 0 and not as the one being kept.
    EXPECT_FLOAT_EQ(sound.BgmVolume(), 0.0f);
    // A level set during the mute is remembered but not sent to the mixer. The unmute then applies
    // 0.5, which is -30 dB.
    sound.SetBgmVolume(0.5f);
    EXPECT_FLOAT_EQ(mixer->GetFloat("BgmVolume"), -80.0f);
    sound.SetMuteMusic(false);
    EXPECT_FLOAT_EQ(mixer->GetFloat("BgmVolume"), -30.0f);

    sound.SetMuteSfx(true);
    EXPECT_FLOAT_EQ(mixer->GetFloat("SfxVolume"), -80.0f);
    sound.SetMuteSfx(false);
    // No effects level was set here, so the unmute returns to the default of 0.8, which is 0 dB.
    EXPECT_FLOAT_EQ(mixer->GetFloat("SfxVolume"), 0.0f);
}

TEST_F(SoundManagerTest, TransitionTimeFallsBackToItsDefault) {
    SoundManager& sound = MakeManager();
    // Zero and negative times are both replaced by 1.5 and not stored.
    for (const float seconds : {0.0f, -2.0f}) {
        sound.SetTransitionTime(seconds);
        EXPECT_FLOAT_EQ(sound.TransitionTime(), 1.5f);
    }
    sound.SetTransitionTime(0.7f);
    EXPECT_FLOAT_EQ(sound.TransitionTime(), 0.7f);
}

TEST_F(SoundManagerTest, DefaultPlayListCyclesAsEachTrackEnds) {
    for (const char* path : {"Music/a", "Music/b", "Music/c"}) {
        RegisterClip(path, 0.5f);
    }
    SoundManager& sound = MakeManager();
    // Needed for the list to move on, because a playlist does not advance while the music is
    // muted.
    sound.SetMuteMusic(false);
    sound.PlayMusic(std::vector<std::string>{"Music/a", "Music/b", "Music/c"});
    Frames(12);
    const std::vector<std::string> starts = MusicStarts();
    // Further starts may fit into the twelve frames, so only the first four are compared. The
    // fourth shows the wrap from the last track back to the first.
    ASSERT_GE(starts.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(starts.begin(), starts.begin() + 4),
              (std::vector<std::string>{"Music/a", "Music/b", "Music/c", "Music/a"}));
    // A looping source would never reach the end of its clip, so looping has to be off for lists
    // longer than one track.
    EXPECT_FALSE(sound.MusicSource1->Loop());
}

TEST_F(SoundManagerTest, OneTrackLoopsAndAPlayListWaitsWhileMusicIsMuted) {
    RegisterClip("Music/a", 0.5f);
    RegisterClip("Music/b", 0.5f);
    SoundManager& sound = MakeManager();
    sound.PlayMusic(std::vector<std::string>{"Music/a"});
    EXPECT_TRUE(sound.MusicSource1->Loop());
    EXPECT_EQ(MusicStarts(), std::vector<std::string>{"Music/a"});

    // The mode starts at silence: without an unmute the list does not advance.
    sound.PlayMusic("Music/b", {"Music/a"});
    Frames(8);
    EXPECT_EQ(MusicStarts(), (std::vector<std::string>{"Music/a", "Music/b"}));
}

TEST_F(SoundManagerTest, RandomOrderOverTwoTracksAlternates) {
    RegisterClip("Music/a", 0.5f);
    RegisterClip("Music/b", 0.5f);
    // A fixed seed makes the draws repeatable. It is installed before the manager is created and
    // starts drawing tracks.
    FrameworkHelp::SetRandom(std::make_unique<platform::RandomGenerator>(7));
    SoundManager& sound = MakeManager(platform::AudioMixer::CreateDefault(), SoundManager::PlayingOrder::Random);
    sound.SetMuteMusic(false);
    sound.PlayMusic(std::vector<std::string>{"Music/a", "Music/b"});
    Frames(16);
    const std::vector<std::string> starts = MusicStarts();
    ASSERT_GE(starts.size(), 5u);
    // A random pick never repeats the track just played, which for two tracks means strict
    // alternation. Comparing neighbours leaves open which of them starts.
    for (std::size_t i = 1; i < starts.size(); ++i) {
        EXPECT_NE(starts[i], starts[i - 1]) << i;
    }
}

TEST_F(SoundManagerTest, LowpassMovesTheMixerOnceAndMusicFadesToThePlainSnapshot) {
    RegisterClip("Music/a", 5.0f);
    SoundManager& sound = MakeManager();
    sound.PlayMusic(SoundManager::GetClip("Music/a"));
    ASSERT_EQ(mixer->TargetSnapshot()->Name(), "Music1");

    sound.Lowpass(true);
    EXPECT_EQ(mixer->TargetSnapshot()->Name(), "Music1Lowpass");
    // A second call must not restart the transition: jump back and see that it stays.
    sound.Music1Snapshot->TransitionTo(0.0f);
    sound.Lowpass(true);
    EXPECT_EQ(mixer->TargetSnapshot()->Name(), "Music1");

    // The lowpass is still on here, yet the new track fades to the plain "Music2". Switching the
    // lowpass off afterwards leaves that target as it is.
    sound.PlayMusic(SoundManager::GetClip("Music/a"));
    EXPECT_EQ(mixer->TargetSnapshot()->Name(), "Music2");
    sound.Lowpass(false);
    EXPECT_EQ(mixer->TargetSnapshot()->Name(), "Music2");
}

TEST_F(SoundManagerTest, EffectsPlayOnTheirSourceAndNoClipRecordsNothing) {
    RegisterClip("Sfx/click", 0.5f);
    SoundManager& sound = MakeManager();
    // A path without a clip must leave no trace: neither an active effect nor an event in the
    // backend.
    sound.PlaySfx(std::string("Sfx/missing"));
    EXPECT_EQ(sound.ActiveSfxCount(), 0u);
    EXPECT_TRUE(audio.Events().empty());

    sound.PlaySfx(std::string("Sfx/click"));
    EXPECT_EQ(sound.ActiveSfxCount(), 1u);
    EXPECT_EQ(audio.LiveVoicesOf("Sfx/click").size(), 1u);
    // The clip lasts 0.5 s, so a few frames outlive it and the count drops without any stop call.
    Frames(3);
    EXPECT_EQ(sound.ActiveSfxCount(), 0u);
}

TEST_F(SoundManagerTest, PlayerDataMutesThroughTheInstalledManager) {
    storage_test::FakeFoundation foundation;
    // The environment is set up before PlayerData is dropped and created again, so that the new
    // instance works on the fake foundation and the test's files.
    IO::StorageEnvironment::Reset();
    IO::StorageEnvironment::SetFileSystem(&files);
    IO::StorageEnvironment::InstallFoundation(&foundation);
    IO::PlayerData::ResetInstance();
    SoundManager& sound = MakeManager();
    IO::PlayerData& player = IO::PlayerData::Instance();
    const bool enabled = player.MusicEnabled();
    // Writing the opposite first makes both writes real changes, whatever the stored default is.
    // If music was enabled, the first write disables it and MuteMusic becomes true, which equals
    // the old value.
    player.SetMusicEnabled(!enabled);
    EXPECT_EQ(sound.MuteMusic(), enabled);
    player.SetMusicEnabled(enabled);
    EXPECT_EQ(sound.MuteMusic(), !enabled);
    EXPECT_FLOAT_EQ(mixer->GetFloat("BgmVolume"), enabled ? 0.0f : -80.0f);
    // The environment points at the local foundation, so both are reset before that object goes
    // out of scope.
    IO::PlayerData::ResetInstance();
    IO::StorageEnvironment::Reset();
}

TEST_F(SoundManagerTest, WithoutAMixerVolumesAndSnapshotsDoNothing) {
    // The warning comes while the manager is being created, so the capture has to exist before
    // that.
    platform::LogCapture log;
    SoundManager& sound = MakeManager(nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Can't find AudioMixer in the project!"));
    sound.SetBgmVolume(0.1f);
    sound.SetMuteMusic(true);
    sound.Lowpass(true);
    // The level is read back as the default 0.8, because the 0.1 had no mixer to go to.
    EXPECT_FLOAT_EQ(sound.BgmVolume(), 0.8f);
}

}  // namespace
}  // namespace Ostra::testing
