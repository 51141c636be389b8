#pragma once

#include "platform/audio/AudioMixerGroup.hpp"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// A stored state of the mixer ("Music1", "Music2Lowpass"): a value for some group
// properties; every property it does not list returns to its default (0 dB, no filter).
// Owned by its mixer; hold it through the shared pointer the mixer hands out.
class AudioMixerSnapshot {
public:
    const std::string& Name() const { return _name; }
    AudioMixer& Mixer() const { return _mixer; }

    // Moves the mixer from where it is now to this snapshot over `seconds` of audio time.
    void TransitionTo(float seconds) const;

private:
    friend class AudioMixer;

    struct Value {
        std::size_t property;
        float value;
    };

    AudioMixerSnapshot(AudioMixer& mixer, std::string name, std::vector<Value> values)
        : _mixer(mixer), _name(std::move(name)), _values(std::move(values)) {}

    AudioMixer& _mixer;
    std::string _name;
    std::vector<Value> _values;
};

}  // namespace platform
