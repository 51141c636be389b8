/*
 * Drives the default mixer through snapshots, exposed parameters and voice ducking, checking both
 * its own values and the mixes that reach the recording backend. Volumes are in dB: Value gives a
 * group's own volume, while Gain is linear and takes in the groups above it. Transitions advance
 * with the 0.25 s frames, so a time of 1.5 s takes six of them. AudioSource components link the
 * two sides: they play into a group, and their voices take on its gain and cutoff.
 */
#include "platform/audio/AudioMixer.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/errors.hpp"
#include "tests/platform/audio/AudioTestSupport.hpp"

#include <gtest/gtest.h>

namespace platform::test {
namespace {

class AudioMixerTest : public AudioTest {
protected:
    // The group has to exist: FindGroup returns null for an unknown name, and the result is
    // dereferenced here.
    float Volume(const std::string& group) {
        return mixer->Value(*mixer->FindGroup(group), MixerProperty::Volume);
    }
    float Cutoff(const std::string& group) { return mixer->FindGroup(group)->Cutoff(); }

    std::shared_ptr<AudioMixer> mixer = AudioMixer::CreateDefault();
};

TEST_F(AudioMixerTest, StartsAtTheFirstSnapshot) {
    EXPECT_EQ(mixer->TargetSnapshot()->Name(), "Music1");
    EXPECT_EQ(mixer->FindGroup("Music1")->Gain(), 1.0f);
    EXPECT_EQ(mixer->FindGroup("Music2")->Gain(), 0.0f);
    EXPECT_EQ(Cutoff("Music1"), VoiceMix::OpenCutoff);
}

TEST_F(AudioMixerTest, ASnapshotTransitionReachesItsValuesAfterItsTime) {
    Frames(1);
    mixer->FindSnapshot("Music2Lowpass")->TransitionTo(1.5f);
    // Starting a transition changes no value by itself; the first step comes with the next frame.
    EXPECT_EQ(Volume("Music1"), 0.0f);

    Frames(3);  // halfway: volumes move evenly in dB, cutoffs in octaves
    // Music1 goes from 0 to -80 dB and Music2 the other way, so both stand at -40 after 0.75 of
    // 1.5 s. Moving evenly in octaves puts the cutoff at the geometric mean of its two ends, hence
    // the square root.
    EXPECT_FLOAT_EQ(Volume("Music1"), -40.0f);
    EXPECT_FLOAT_EQ(Volume("Music2"), -40.0f);
    EXPECT_NEAR(Cutoff("Music2"), std::sqrt(700.0f * VoiceMix::OpenCutoff), 1.0f);

    Frames(3);
    // Exactly 0, not the 0.0001 that -80 dB works out to: at that level a group counts as silent.
    EXPECT_EQ(mixer->FindGroup("Music1")->Gain(), 0.0f);
    EXPECT_EQ(mixer->FindGroup("Music2")->Gain(), 1.0f);
    EXPECT_EQ(Cutoff("Music1"), 700.0f);
    EXPECT_EQ(Cutoff("Music2"), 700.0f);
    EXPECT_EQ(Cutoff("SFX"), VoiceMix::OpenCutoff) << "effects are never muffled";
    // Frames past the end leave the values at their targets.
    Frames(4);
    EXPECT_EQ(Volume("Music2"), 0.0f);
}

TEST_F(AudioMixerTest, ATransitionUnderWayIsReplacedFromWhereItIs) {
    mixer->FindSnapshot("Music2")->TransitionTo(1.0f);
    Frames(2);
    ASSERT_FLOAT_EQ(Volume("Music1"), -40.0f);
    mixer->FindSnapshot("Music1")->TransitionTo(1.0f);
    EXPECT_FLOAT_EQ(Volume("Music1"), -40.0f);
    // Two of four frames cover half the way from -40 to 0, which gives -20. Starting over from the
    // -80 of Music2 would give -40 here.
    Frames(2);
    EXPECT_FLOAT_EQ(Volume("Music1"), -20.0f);
    // A time of 0 applies the snapshot within the call, with no frame needed.
    mixer->FindSnapshot("Music2")->TransitionTo(0.0f);
    EXPECT_EQ(Volume("Music1"), AudioMixer::SilenceDb);
    EXPECT_EQ(mixer->TargetSnapshot()->Name(), "Music2");
}

TEST_F(AudioMixerTest, ExposedParametersOverrideTheSnapshotsAndAMissingOneReadsZero) {
    EXPECT_EQ(mixer->GetFloat("SfxVolume"), 0.0f);
    EXPECT_TRUE(mixer->SetFloat("SfxVolume", -30.0f));
    EXPECT_EQ(mixer->GetFloat("SfxVolume"), -30.0f);
    // The parameter reaches Voice through the groups above it: -30 dB is 10^(-30/20) = 10^-1.5.
    EXPECT_FLOAT_EQ(mixer->FindGroup("Voice")->Gain(), std::pow(10.0f, -1.5f));

    // An unknown name is refused and then reads as 0, the same as a real 0 dB, so only the result
    // of SetFloat tells them apart.
    EXPECT_FALSE(mixer->SetFloat("VoiceVolume", -10.0f));
    EXPECT_EQ(mixer->GetFloat("VoiceVolume"), 0.0f);

    EXPECT_TRUE(mixer->SetFloat("MasterVolume", 20.0f));
    // Gain is not held to 1: +20 dB on the master multiplies by 10.
    EXPECT_FLOAT_EQ(mixer->FindGroup("Music1")->Gain(), 10.0f);
    EXPECT_TRUE(mixer->SetFloat("MasterVolume", -80.0f));
    EXPECT_EQ(mixer->FindGroup("Music1")->Gain(), 0.0f);
    EXPECT_EQ(mixer->FindGroup("SFX")->Gain(), 0.0f);

    mixer->FindSnapshot("Music2")->TransitionTo(0.0f);
    EXPECT_EQ(mixer->GetFloat("MasterVolume"), -80.0f) << "a set parameter ignores the snapshots";
    // Clearing hands the value back to the current snapshot, which has the master at 0 dB.
    EXPECT_TRUE(mixer->ClearFloat("MasterVolume"));
    EXPECT_EQ(mixer->GetFloat("MasterVolume"), 0.0f);
    EXPECT_FALSE(mixer->ClearFloat("Nothing"));
}

TEST_F(AudioMixerTest, SourcesFollowTheirGroupsFrameByFrame) {
    SceneObject& music = SceneObject::Create("Music");
    AudioSource& first = music.AddComponent<AudioSource>();
    AudioSource& second = music.AddComponent<AudioSource>();
    first.SetOutputAudioMixerGroup(mixer->FindGroup("Music1"));
    second.SetOutputAudioMixerGroup(mixer->FindGroup("Music2"));
    for (AudioSource* source : {&first, &second}) {
        source->SetLoop(true);
        source->SetClip(Clip(source == &first ? "Audio/BGM/menu_theme" : "Audio/BGM/map_theme", 1.0f));
        source->Play();
    }
    // Returns the clip's whole VoiceMix, gain and cutoff. `at(0)` throws if the clip has no live
    // voice, which ends the test instead of reading a wrong one.
    const auto gainOf = [&](const char* clip) { return backend.MixOf(backend.LiveVoicesOf(clip).at(0)); };
    EXPECT_EQ(gainOf("Audio/BGM/menu_theme").gain, 1.0f);
    EXPECT_EQ(gainOf("Audio/BGM/map_theme").gain, 0.0f);

    mixer->FindSnapshot("Music2Lowpass")->TransitionTo(0.5f);
    Frames(2);
    EXPECT_EQ(gainOf("Audio/BGM/menu_theme").gain, 0.0f);
    EXPECT_EQ(gainOf("Audio/BGM/map_theme"), (VoiceMix{1.0f, 700.0f}));
}

TEST_F(AudioMixerTest, AnAudibleVoiceDucksTheMusicUntilItEnds) {
    SceneObject& object = SceneObject::Create("Sound");
    AudioSource& music = object.AddComponent<AudioSource>();
    AudioSource& voice = object.AddComponent<AudioSource>();
    music.SetOutputAudioMixerGroup(mixer->FindGroup("Music1"));
    voice.SetOutputAudioMixerGroup(mixer->FindGroup("Voice"));
    music.SetLoop(true);
    music.SetClip(Clip("Audio/BGM/menu_theme", 1.0f));
    music.Play();
    mixer->SetFloat("BgmVolume", -3.0f);

    voice.PlayOneShot(Clip("Audio/SFX/voice", 0.5f));
    // Ducking shows in the group's value at once, but the backend's voice is read only after a
    // frame.
    EXPECT_EQ(Volume("Music"), -3.0f + AudioMixer::VoiceDuckDb);
    EXPECT_EQ(mixer->GetFloat("BgmVolume"), -3.0f) << "the parameter itself is not ducked";
    Frames(1);
    const float ducked = backend.MixOf(backend.LiveVoicesOf("Audio/BGM/menu_theme").at(0)).gain;
    EXPECT_NEAR(ducked, AudioMixer::DbToGain(-15.0f), 1e-6f);

    // Three frames, 0.75 s, have now passed since the 0.5 s voice began.
    Frames(2);
    EXPECT_EQ(Volume("Music"), -3.0f) << "restored once the voice has ended";
    voice.SetMute(true);
    voice.PlayOneShot(Clip("Audio/SFX/voice", 0.5f));
    EXPECT_EQ(Volume("Music"), -3.0f) << "a muted voice ducks nothing";
    voice.SetMute(false);
    // The same one-shot is still live, so changing the mute alone switches the ducking, with no
    // frame in between.
    EXPECT_EQ(Volume("Music"), -3.0f + AudioMixer::VoiceDuckDb) << "unmuted, it does";
    voice.Stop();
    EXPECT_EQ(Volume("Music"), -3.0f);
}

TEST_F(AudioMixerTest, BuildingRejectsUnknownAndRepeatedNames) {
    EXPECT_THROW(mixer->AddGroup("Music", "Master"), ArgumentError);
    EXPECT_THROW(mixer->AddGroup("Drums", "Band"), ArgumentError);
    EXPECT_THROW(mixer->AddSnapshot("Music1", {}), ArgumentError);
    EXPECT_THROW(mixer->AddSnapshot("Quiet", {{"Band", MixerProperty::Volume, -10.0f}}), ArgumentError);
    // Cutoffs move in octaves, a logarithmic scale on which 0 has no place.
    EXPECT_THROW(mixer->AddSnapshot("Dull", {{"Music", MixerProperty::Cutoff, 0.0f}}),
                 ArgumentOutOfRangeError);
    EXPECT_THROW(mixer->ExposeParameter("BgmVolume", "Music", MixerProperty::Volume), ArgumentError);
    EXPECT_THROW(AudioMixer::Create("Other")->AddGroup("Master", "Music"), ArgumentError);

    const auto other = AudioMixer::CreateDefault();
    // The name exists in both mixers, but a snapshot is accepted only by the mixer it belongs to.
    EXPECT_THROW(mixer->TransitionToSnapshot(*other->FindSnapshot("Music2"), 1.0f), ArgumentError);
    EXPECT_EQ(mixer->FindGroup("Band"), nullptr);
    EXPECT_EQ(mixer->FindSnapshot("Music3"), nullptr);
}

TEST_F(AudioMixerTest, HandedOutGroupsKeepTheMixerAlive) {
    std::shared_ptr<AudioMixerGroup> group = mixer->FindGroup("Music1");
    // Drops the fixture's own pointer, so the parent and gain read below depend on what `group`
    // keeps alive.
    mixer.reset();
    EXPECT_EQ(group->Name(), "Music1");
    EXPECT_EQ(group->Parent()->Name(), "Music");
    EXPECT_EQ(group->Gain(), 1.0f);
}

}  // namespace
}  // namespace platform::test
