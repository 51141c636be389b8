/*
 * Keeps the group properties in one flat array, _properties, where a group's index and the
 * property pick the slot, and works values out when they are read. Snapshots, parameters and ducks
 * turn group names into indices or slots as they are added, so their groups have to exist first. A
 * transition stores a start and an end value per slot plus its start time. A read takes the
 * parameter's override if one is set, otherwise the interpolated value, and adds ducking to
 * volumes. Groups then combine these values up the parent chain into a gain and a cutoff.
 */
#include "platform/audio/AudioMixer.hpp"

#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/audio_clock.hpp"
#include "platform/io/errors.hpp"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// The cutoff of the muffled music, in Hz.
constexpr float LowpassCutoff = 700.0f;

}  // namespace

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    return std::shared_ptr<AudioMixer>(new AudioMixer(std::move(name)));
}

// Parents come before their children, and groups before whatever names them, since a name is
// looked up at once and an unknown one throws. Indices follow the order of the calls, from Master
// at 0 to Voice at 5.
std::shared_ptr<AudioMixer> AudioMixer::CreateDefault() {
    std::shared_ptr<AudioMixer> mixer = Create("AudioMixer");
    mixer->AddGroup("Master");
    mixer->AddGroup("Music", "Master");
    mixer->AddGroup("Music1", "Music");
    mixer->AddGroup("Music2", "Music");
    mixer->AddGroup("SFX", "Master");
    mixer->AddGroup("Voice", "SFX");
    mixer->ExposeParameter("MasterVolume", "Master", MixerProperty::Volume);
    mixer->ExposeParameter("BgmVolume", "Music", MixerProperty::Volume);
    mixer->ExposeParameter("SfxVolume", "SFX", MixerProperty::Volume);
    const Setting music1Silent{"Music1", MixerProperty::Volume, SilenceDb};
    const Setting music2Silent{"Music2", MixerProperty::Volume, SilenceDb};
    const Setting muffled{"Music", MixerProperty::Cutoff, LowpassCutoff};
    // The first snapshot added becomes the starting state, so this one has to lead. A snapshot
    // lists just what differs from the defaults: going from Music2Lowpass to Music1 also brings
    // the Music1 group back to 0 dB and reopens the cutoff of Music.
    mixer->AddSnapshot("Music1", {music2Silent});
    mixer->AddSnapshot("Music2", {music1Silent});
    mixer->AddSnapshot("Music1Lowpass", {music2Silent, muffled});
    mixer->AddSnapshot("Music2Lowpass", {music1Silent, muffled});
    mixer->AddDuck("Voice", "Music", VoiceDuckDb);
    return mixer;
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, const std::string& parent) {
    if (std::any_of(_groups.begin(), _groups.end(),
                    [&](const auto& group) { return group->Name() == name; })) {
        throw ArgumentError("The mixer already has a group named '" + name + "'", "name");
    }
    AudioMixerGroup* parentGroup = nullptr;
    if (!_groups.empty()) {
        parentGroup = _groups[GroupIndex(parent)].get();
    } else if (!parent.empty()) {
        throw ArgumentError("The master group has no parent", "parent");
    }
    const std::size_t index = _groups.size();
    // Groups sit behind unique_ptr so that references and parent pointers to them stay valid when
    // the vector grows.
    _groups.push_back(
        std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, std::move(name), parentGroup, index)));
    _sounding.push_back(0);
    // _sounding and _properties grow in step with _groups. The properties must be pushed in enum
    // order, because Slot computes index * 2 + property: the cutoff of group 3 is slot 7.
    for (MixerProperty property : {MixerProperty::Volume, MixerProperty::Cutoff}) {
        const float value = DefaultValue(property);
        _properties.push_back(Property{value, value, std::nullopt});
    }
    return *_groups.back();
}

AudioMixerSnapshot& AudioMixer::AddSnapshot(std::string name, const std::vector<Setting>& settings) {
    if (FindSnapshot(name)) {
        throw ArgumentError("The mixer already has a snapshot named '" + name + "'", "name");
    }
    std::vector<AudioMixerSnapshot::Value> values;
    for (const Setting& setting : settings) {
        // SnapshotValue takes the logarithm of a cutoff, so it has to be above 0; the negated test
        // also turns away NaN. Throwing here leaves the mixer unchanged, as the snapshot is stored
        // after the loop.
        if (setting.property == MixerProperty::Cutoff && !(setting.value > 0.0f)) {
            throw ArgumentOutOfRangeError("settings", "A low-pass cutoff must be above 0 Hz.");
        }
        values.push_back({Slot(GroupIndex(setting.group), setting.property), setting.value});
    }
    _snapshots.push_back(std::unique_ptr<AudioMixerSnapshot>(
        new AudioMixerSnapshot(*this, std::move(name), std::move(values))));
    AudioMixerSnapshot& snapshot = *_snapshots.back();
    if (_target == nullptr) {
        TransitionToSnapshot(snapshot, 0.0f);
    }
    return snapshot;
}

// Two parameters may name the same slot. They then share one override, so setting or clearing
// either affects both.
void AudioMixer::ExposeParameter(std::string name, const std::string& group, MixerProperty property) {
    if (FindParameter(name) != nullptr) {
        throw ArgumentError("The mixer already exposes a parameter named '" + name + "'", "name");
    }
    _parameters.push_back(Parameter{std::move(name), Slot(GroupIndex(group), property)});
}

// The attenuation is added to the target's volume, so a negative number lowers it. Several active
// ducks on one target add up.
void AudioMixer::AddDuck(const std::string& trigger, const std::string& target, float attenuationDb) {
    _ducks.push_back(Duck{GroupIndex(trigger), GroupIndex(target), attenuationDb});
}

void AudioMixer::VoiceSounding(const AudioMixerGroup& group, bool sounding) {
    // A group's index is meaningful just within its own mixer, so a report for another mixer's
    // group is ignored.
    if (&group.Mixer() == this) {
        int& count = _sounding[group._index];
        // A count rather than a flag lets voices overlap: with two sounding, the duck holds until
        // the second one ends. The floor of 0 keeps an unmatched stop from cancelling out a later
        // start.
        count = std::max(0, count + (sounding ? 1 : -1));
    }
}

bool AudioMixer::SetFloat(const std::string& name, float value) {
    const Parameter* parameter = FindParameter(name);
    if (parameter == nullptr) {
        return false;
    }
    // The override takes effect at once, without a fade, while transitions go on moving the slot
    // beneath it.
    _properties[parameter->property].override = value;
    return true;
}

float AudioMixer::GetFloat(const std::string& name) const {
    const Parameter* parameter = FindParameter(name);
    if (parameter == nullptr) {
        return 0.0f;
    }
    // Ducking is left out: with BgmVolume set to -6 this returns -6 even while a voice lowers
    // Music to -18.
    return BaseValue(parameter->property);
}

bool AudioMixer::ClearFloat(const std::string& name) {
    const Parameter* parameter = FindParameter(name);
    if (parameter == nullptr) {
        return false;
    }
    // The property then reads wherever the snapshots have got to by now, not what it was before
    // the parameter was set.
    _properties[parameter->property].override.reset();
    return true;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& name) {
    for (const auto& group : _groups) {
        if (group->Name() == name) {
            // The pointer refers to the group but shares ownership of the mixer, so holding it
            // keeps the whole mixer alive.
            return std::shared_ptr<AudioMixerGroup>(shared_from_this(), group.get());
        }
    }
    return nullptr;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(const std::string& name) {
    for (const auto& snapshot : _snapshots) {
        if (snapshot->Name() == name) {
            return std::shared_ptr<AudioMixerSnapshot>(shared_from_this(), snapshot.get());
        }
    }
    return nullptr;
}

void AudioMixer::TransitionToSnapshot(const AudioMixerSnapshot& snapshot, float seconds) {
    if (&snapshot.Mixer() != this) {
        throw ArgumentError("The snapshot '" + snapshot.Name() + "' belongs to another mixer", "snapshot");
    }
    // Start from where a transition under way has got to.
    const float progress = Progress();
    // Each start value is read before `to` is overwritten, and the progress comes from the old
    // start time, so the clock is reset last. Overrides play no part in `from`.
    for (std::size_t slot = 0; slot < _properties.size(); ++slot) {
        Property& property = _properties[slot];
        property.from = SnapshotValue(slot, progress);
        property.to = DefaultValue(static_cast<MixerProperty>(slot % PropertiesPerGroup));
    }
    for (const AudioMixerSnapshot::Value& value : snapshot._values) {
        _properties[value.property].to = value.value;
    }
    _target = &snapshot;
    _transitionStart = AudioTime();
    _transitionSeconds = std::max(seconds, 0.0f);
}

float AudioMixer::BaseValue(std::size_t slot) const {
    const Property& property = _properties[slot];
    return property.override ? *property.override : SnapshotValue(slot, Progress());
}

float AudioMixer::Value(const AudioMixerGroup& group, MixerProperty property) const {
    float value = BaseValue(Slot(group._index, property));
    if (property == MixerProperty::Volume) {
        for (const Duck& duck : _ducks) {
            if (duck.target == group._index && _sounding[duck.trigger] > 0) {
                value += duck.attenuationDb;
            }
        }
    }
    return value;
}

float AudioMixer::SnapshotValue(std::size_t slot, float progress) const {
    const Property& property = _properties[slot];
    if (progress >= 1.0f) {
        return property.to;
    }
    // At half way a volume going from 0 to -80 dB is at -40, while a cutoff going from 2800 to 700
    // Hz is at 1400, one octave from either end, rather than at 1750.
    if (static_cast<MixerProperty>(slot % PropertiesPerGroup) == MixerProperty::Cutoff) {
        // Frequencies sweep evenly in octaves, as the ear hears them.
        return std::exp(std::log(property.from) +
                        (std::log(property.to) - std::log(property.from)) * progress);
    }
    return property.from + (property.to - property.from) * progress;
}

float AudioMixer::DefaultValue(MixerProperty property) {
    return property == MixerProperty::Volume ? 0.0f : VoiceMix::OpenCutoff;
}

float AudioMixer::DbToGain(float db) {
    // -20 dB gives 0.1. The formula alone would leave 0.0001 at -80 dB, so silence is cut to an
    // exact 0.
    return db <= SilenceDb ? 0.0f : std::pow(10.0f, db / 20.0f);
}

std::size_t AudioMixer::GroupIndex(const std::string& name) const {
    for (std::size_t i = 0; i < _groups.size(); ++i) {
        if (_groups[i]->Name() == name) {
            return i;
        }
    }
    throw ArgumentError("The mixer has no group named '" + name + "'", "group");
}

const AudioMixer::Parameter* AudioMixer::FindParameter(const std::string& name) const {
    for (const Parameter& parameter : _parameters) {
        if (parameter.name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

float AudioMixer::Progress() const {
    // An instant transition counts as finished, which also avoids a division by zero below.
    if (_transitionSeconds <= 0.0f) {
        return 1.0f;
    }
    const double elapsed = AudioTime() - _transitionStart;
    return static_cast<float>(std::clamp(elapsed / _transitionSeconds, 0.0, 1.0));
}

// Each level is converted before it is combined: -6 dB on two levels gives about 0.5 * 0.5 = 0.25.
// A silent group makes the product 0 whatever its parents add, which a sum of dB would not.
float AudioMixerGroup::Gain() const {
    float gain = 1.0f;
    for (const AudioMixerGroup* group = this; group != nullptr; group = group->_parent) {
        gain *= AudioMixer::DbToGain(_mixer.Value(*group, MixerProperty::Volume));
    }
    return gain;
}

// Cutoffs do not stack: with Music at 700 Hz and Music1 open, a sound in Music1 is filtered at 700
// Hz.
float AudioMixerGroup::Cutoff() const {
    float cutoff = VoiceMix::OpenCutoff;
    for (const AudioMixerGroup* group = this; group != nullptr; group = group->_parent) {
        cutoff = std::min(cutoff, _mixer.Value(*group, MixerProperty::Cutoff));
    }
    return cutoff;
}

void AudioMixerSnapshot::TransitionTo(float seconds) const {
    _mixer.TransitionToSnapshot(*this, seconds);
}

}  // namespace platform
