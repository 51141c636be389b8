/*
 * Checks what an AudioSource starts, changes and stops, by reading the events and live voices that
 * the recording backend keeps. A source has one main playback, set with SetClip and started with
 * Play or PlayDelayed, and any number of one-shots beside it. Only the main playback counts for
 * isPlaying, while Stop, mute, volume and disabling act on both kinds. Time moves only through
 * Frames, in steps of 0.25 s, so starts and ends fall on frame numbers that can be worked out
 * beforehand.
 */
#include "platform/audio/AudioSource.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "tests/platform/audio/AudioTestSupport.hpp"

#include <gtest/gtest.h>

namespace platform::test {
namespace {

using Kind = RecordingAudioBackend::EventKind;

class AudioSourceTest : public AudioTest {
protected:
    AudioSourceTest() : source(SceneObject::Create("Sound").AddComponent<AudioSource>()) {}

    // Belongs to the scene object made in the constructor, so it is valid only until that object
    // is destroyed.
    AudioSource& source;
};

TEST_F(AudioSourceTest, OneShotsOverlapAndDoNotCountAsPlaying) {
    const auto click = Clip("Audio/SFX/ui_click", 1.0f);
    Frames(1);
    source.PlayOneShot(click);
    Frames(1);
    source.PlayOneShot(click, 0.5f);

    EXPECT_EQ(backend.FramesStarted("Audio/SFX/ui_click"), (std::vector<std::int64_t>{1, 2}));
    // The checks below rely on the voices coming in the order they were started: full gain first,
    // then the one scaled to 0.5.
    const std::vector<AudioBackend::VoiceId> voices = backend.LiveVoicesOf("Audio/SFX/ui_click");
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_FLOAT_EQ(backend.MixOf(voices[0]).gain, 1.0f);
    EXPECT_FLOAT_EQ(backend.MixOf(voices[1]).gain, 0.5f);
    EXPECT_FALSE(source.isPlaying());

    // The first ends 1 s after frame 1 (at frame 5), the second a frame later.
    Frames(3);
    EXPECT_EQ(backend.LiveVoicesOf("Audio/SFX/ui_click").size(), 1u);
    Frames(1);
    EXPECT_TRUE(backend.LiveVoices().empty());
    // End is a voice that ran out by itself; one that was cut off is recorded as Stop.
    EXPECT_EQ(backend.Events().back().kind, Kind::End);
}

TEST_F(AudioSourceTest, PlayStartsAtOnceAndEndsAfterTheClipsLength) {
    source.SetClip(Clip("Audio/SFX/event_plot", 0.5f));
    Frames(1);
    source.Play();
    // The start is recorded in frame 1, where Play was called, before another frame runs.
    EXPECT_TRUE(backend.PlayedAt("Audio/SFX/event_plot", 1));
    EXPECT_TRUE(source.isPlaying());
    Frames(1);
    EXPECT_TRUE(source.isPlaying());
    Frames(1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(backend.LiveVoices().empty());
}

TEST_F(AudioSourceTest, PlayAgainRestartsTheClip) {
    source.SetClip(Clip("Audio/SFX/x", 0.5f));
    source.Play();
    Frames(1);
    source.Play();
    // Start, stop, start: the old voice is stopped before the new one begins, so the two never
    // overlap.
    ASSERT_EQ(backend.Events().size(), 3u);
    EXPECT_EQ(backend.Events()[1].kind, Kind::Stop);
    EXPECT_EQ(backend.LiveVoices().size(), 1u);
    // 0.5 s after the first Play, when the old playback would have ended. The restarted one is
    // only halfway.
    Frames(1);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, ADelayedPlayStartsOnTime) {
    source.SetClip(Clip("Audio/Scenarios/0/en/0", 1.0f));
    Frames(1);
    source.PlayDelayed(0.5f);
    EXPECT_TRUE(source.isPlaying()) << "a pending start counts as playing";
    Frames(1);
    EXPECT_TRUE(backend.FramesStarted("Audio/Scenarios/0/en/0").empty());
    Frames(1);
    // Called in frame 1, at 0.25 s, with a delay of 0.5 s: the start falls on frame 3, at 0.75 s.
    EXPECT_EQ(backend.FramesStarted("Audio/Scenarios/0/en/0"), (std::vector<std::int64_t>{3}));
    EXPECT_DOUBLE_EQ(backend.Events().back().time, 0.75);
}

TEST_F(AudioSourceTest, StopCancelsAPendingStartTheClipAndTheOneShots) {
    source.SetClip(Clip("Audio/SFX/main", 5.0f));
    source.Play();
    source.PlayOneShot(Clip("Audio/SFX/shot", 5.0f));
    source.Stop();
    EXPECT_TRUE(backend.LiveVoices().empty());
    EXPECT_FALSE(source.isPlaying());

    source.PlayDelayed(0.25f);
    source.Stop();
    Frames(2);
    // The one start is that of the Play above. Two frames are enough for the 0.25 s delay to run
    // out, so the cancelled start would have shown up as a second.
    EXPECT_EQ(backend.FramesStarted("Audio/SFX/main").size(), 1u);
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStopped) {
    source.SetClip(Clip("Audio/BGM/map_theme", 0.5f));
    source.SetLoop(true);
    source.Play();
    // 2 s, four times the clip's length. The voice is still the live one and carries the loop
    // flag, so the repeating is left to the backend.
    Frames(8);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(backend.LiveVoices().at(backend.LiveVoicesOf("Audio/BGM/map_theme").at(0)).loop);
    source.Stop();
    // A loop is cut off and never runs out, so its last event is Stop and not End.
    EXPECT_EQ(backend.Events().back().kind, Kind::Stop);
}

TEST_F(AudioSourceTest, MuteSilencesWithoutStopping) {
    source.SetClip(Clip("Audio/BGM/menu_theme", 1.0f));
    source.SetVolume(0.8f);
    source.Play();
    source.PlayOneShot(Clip("Audio/SFX/ui_click", 1.0f));
    source.SetMute(true);
    for (const auto& [id, voice] : backend.LiveVoices()) {
        EXPECT_EQ(voice.mix.gain, 0.0f) << voice.clip;
    }
    EXPECT_TRUE(source.isPlaying());
    // One frame only: both clips last 1 s and have to be live still, or the loop below would have
    // nothing to check.
    Frames(1);
    source.SetMute(false);
    for (const auto& [id, voice] : backend.LiveVoices()) {
        // The one-shot was given no scale of its own, so the source's volume of 0.8 is its whole
        // gain too.
        EXPECT_FLOAT_EQ(voice.mix.gain, 0.8f) << voice.clip;
    }
}

TEST_F(AudioSourceTest, VolumeIsClampedAndReachesPlayingVoices) {
    source.SetClip(Clip("Audio/SFX/x", 1.0f));
    source.Play();
    // The id is taken once and used for all three volumes, which shows that the running voice is
    // changed in place and not restarted.
    const AudioBackend::VoiceId voice = backend.LiveVoicesOf("Audio/SFX/x").at(0);
    // Volumes are held to 0..1: 0.3 stays, 1.5 becomes 1 and -2 becomes 0. The voice follows
    // within the call, without a frame.
    for (const auto& [set, expected] : {std::pair{0.3f, 0.3f}, {1.5f, 1.0f}, {-2.0f, 0.0f}}) {
        source.SetVolume(set);
        EXPECT_EQ(source.Volume(), expected);
        EXPECT_FLOAT_EQ(backend.MixOf(voice).gain, expected);
    }
}

TEST_F(AudioSourceTest, ChangingTheClipStopsItsPlaybackButNotOneShots) {
    source.SetClip(Clip("Audio/SFX/old", 2.0f));
    source.Play();
    source.PlayOneShot(Clip("Audio/SFX/shot", 2.0f));
    source.SetClip(Clip("Audio/SFX/new", 2.0f));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(backend.LiveVoicesOf("Audio/SFX/old").empty());
    EXPECT_EQ(backend.LiveVoicesOf("Audio/SFX/shot").size(), 1u);
}

TEST_F(AudioSourceTest, ADisabledSourceRefusesToPlayAndDisablingStopsIt) {
    source.SetClip(Clip("Audio/SFX/x", 2.0f));
    source.Play();
    // Deactivating the object disables the components on it, and that stops the source's playback.
    source.Object().SetActive(false);
    EXPECT_TRUE(backend.LiveVoices().empty());
    EXPECT_FALSE(source.isPlaying());

    LogCapture captured;
    source.Play();
    source.PlayOneShot(Clip("Audio/SFX/y", 1.0f));
    // One warning for each refused call, Play and PlayOneShot.
    EXPECT_EQ(captured.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(captured.Contains(LogLevel::Warning, "Can not play a disabled audio source"));
    EXPECT_TRUE(backend.LiveVoices().empty());
}

TEST_F(AudioSourceTest, NothingToPlayPlaysNothing) {
    source.Play();
    source.PlayDelayed(1.0f);
    // A null clip is accepted and ignored, just like playing with no clip set.
    source.PlayOneShot(nullptr);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(backend.Events().empty());
}

TEST_F(AudioSourceTest, WithoutABackendASourceKeepsItsPlayingState) {
    // With no output there is no voice to report an end, so the source has to time the clip
    // itself: 0.5 s is over after two frames.
    AudioBackend::SetCurrent(nullptr);
    source.SetClip(Clip("Audio/SFX/x", 0.5f));
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    Frames(2);
    EXPECT_FALSE(source.isPlaying());
    // The fixture's backend still exists but is no longer the current one, so nothing reaches it.
    EXPECT_TRUE(backend.Events().empty());
}

TEST_F(AudioSourceTest, DestroyingTheSourceStopsItsVoices) {
    source.SetClip(Clip("Audio/SFX/x", 5.0f));
    source.Play();
    source.PlayOneShot(Clip("Audio/SFX/y", 5.0f));
    Destroy(&source.Object());
    // The voices are checked after a frame has run, not straight after Destroy. From here on only
    // the backend is read, since `source` refers to the destroyed component.
    Frames(1);
    EXPECT_TRUE(backend.LiveVoices().empty());
}

}  // namespace
}  // namespace platform::test
