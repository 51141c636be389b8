#pragma once

#include <cstddef>
#include <string>
#include <utility>

namespace platform {

class AudioMixer;

// What a mixer group sets for the sounds routed through it.
enum class MixerProperty {
    // Attenuation in dB; -80 or below is silence.
    Volume,
    // Low-pass cutoff in Hz; VoiceMix::OpenCutoff means no filtering.
    Cutoff,
};

// A bus of the audio mixer that sources send their sound to ("Music1", "SFX"). Its level
// and cutoff are its own properties combined with those of its parents up to the master.
// Owned by its mixer; hold it through the shared pointer the mixer hands out.
class AudioMixerGroup {
public:
    const std::string& Name() const { return _name; }
    AudioMixerGroup* Parent() const { return _parent; }
    AudioMixer& Mixer() const { return _mixer; }

    // Linear gain at the current audio time: the product of this group's and its parents'
    // volumes.
    float Gain() const;
    // Hz at the current audio time: the lowest cutoff of this group and its parents.
    float Cutoff() const;

private:
    friend class AudioMixer;

    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent, std::size_t index)
        : _mixer(mixer), _name(std::move(name)), _parent(parent), _index(index) {}

    AudioMixer& _mixer;
    std::string _name;
    AudioMixerGroup* _parent;
    std::size_t _index;
};

}  // namespace platform
