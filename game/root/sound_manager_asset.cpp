/*
 * Registers a builder that assembles the sound manager object: it loads the mixer, adds the
 * manager, then gives it four audio sources and the mixer's snapshots. The group and snapshot
 * names here must match those in the mixer asset.
 */
#include "game/root/sound_manager_asset.hpp"

#include "game/root/SoundManager.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/audio_assets.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneObject.hpp"

namespace Alpha {
namespace {

// Without a mixer the source is still added, only with no output group set.
platform::AudioSource& AddSource(platform::SceneObject& object, const std::shared_ptr<platform::AudioMixer>& mixer,
                                 const std::string& group, bool loop) {
    auto& source = object.AddComponent<platform::AudioSource>();
    source.SetLoop(loop);
    if (mixer) {
        source.SetOutputAudioMixerGroup(mixer->FindGroup(group));
    }
    return source;
}

}  // namespace

void RegisterSoundManagerAsset(platform::Resources& resources) {
    // The resources are captured by reference and used when the asset is built, so they must
    // outlive the registration.
    resources.RegisterSceneAsset(SoundManagerAsset, [&resources](platform::SceneObject& object) {
        const auto mixer = resources.Load<platform::AudioMixer>(platform::AudioMixerPath);
        // The manager is added before its sources, so code that runs during its creation cannot
        // use them yet.
        auto& manager = object.AddComponent<SoundManager>();
        manager.MusicSource1 = AddSource(object, mixer, "Music1", true);
        manager.MusicSource2 = AddSource(object, mixer, "Music2", true);
        manager.SfxSource = AddSource(object, mixer, "SFX", false);
        manager.DuckSource = AddSource(object, mixer, "Voice", false);
        // Without a mixer the snapshot fields keep their initial values.
        if (mixer) {
            manager.Music1Snapshot = mixer->FindSnapshot("Music1");
            manager.Music2Snapshot = mixer->FindSnapshot("Music2");
            manager.Music1LPSnapshot = mixer->FindSnapshot("Music1Lowpass");
            manager.Music2LPSnapshot = mixer->FindSnapshot("Music2Lowpass");
        }
    });
}

}  // namespace Alpha
