#pragma once

#include "platform/audio/AudioMixerGroup.hpp"
#include "platform/audio/AudioMixerSnapshot.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The audio mixer asset ("AudioMixer"): a tree of groups whose volumes and low-pass cutoffs
// move between named snapshots over timed transitions, plus exposed parameters (named
// floats, volumes in dB) that code sets directly. An exposed parameter that has been set
// overrides the snapshots for its property until it is cleared. Values follow audio time
// (audio_clock.hpp), so a transition needs no stepping: reading a value reads it at now.
// Always held by shared pointer (groups and snapshots handed out keep it alive). Main
// thread only.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    // The level at and below which a volume is silence, in dB.
    static constexpr float SilenceDb = -80.0f;
    // How far the default mixer lowers the music under a voice, in dB.
    static constexpr float VoiceDuckDb = -12.0f;

    struct Setting {
        std::string group;
        MixerProperty property;
        float value;
    };

    static std::shared_ptr<AudioMixer> Create(std::string name);
    // The game's mixer: groups Master > Music > {Music1, Music2} and Master > SFX > Voice;
    // parameters "MasterVolume", "BgmVolume", "SfxVolume" on the volumes of Master, Music
    // and SFX; snapshots "Music1", "Music2" (that source's group up, the other silent) and
    // "Music1Lowpass", "Music2Lowpass" (the same with the music muffled). It starts at
    // "Music1". While the Voice group sounds, the Music group is ducked by VoiceDuckDb.
    static std::shared_ptr<AudioMixer> CreateDefault();

    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& Name() const { return _name; }

    // Building. The first group is the master; `parent` names an existing group (empty for
    // the master). The first snapshot added is the state the mixer starts in. Unknown or
    // repeated names raise ArgumentError.
    AudioMixerGroup& AddGroup(std::string name, const std::string& parent = {});
    AudioMixerSnapshot& AddSnapshot(std::string name, const std::vector<Setting>& settings);
    void ExposeParameter(std::string name, const std::string& group, MixerProperty property);
    // While any audible voice is routed through `trigger` (the sources report them), the
    // volume of `target` is lowered by `attenuationDb` on top of what the snapshots and
    // parameters give, at once, and restored when the last such voice ends.
    void AddDuck(const std::string& trigger, const std::string& target, float attenuationDb);

    // The audio sources' side: an audible voice starts or stops sounding through `group`.
    void VoiceSounding(const AudioMixerGroup& group, bool sounding);

    // Sets an exposed parameter; false (and nothing changes) when no parameter has the name.
    bool SetFloat(const std::string& name, float value);
    // The exposed parameter's value now; 0 when no parameter has the name.
    float GetFloat(const std::string& name) const;
    // Gives the parameter's property back to the snapshots; false for an unknown name.
    bool ClearFloat(const std::string& name);

    // Null when there is none of that name.
    std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name);
    std::shared_ptr<AudioMixerSnapshot> FindSnapshot(const std::string& name);

    // Starts a transition from the current values to `snapshot` (of this mixer) over
    // `seconds`; 0 or less jumps at once. A transition under way is replaced from where it is.
    void TransitionToSnapshot(const AudioMixerSnapshot& snapshot, float seconds);
    // The snapshot of the latest transition (or the starting one); null before any.
    const AudioMixerSnapshot* TargetSnapshot() const { return _target; }

    // One property of one group, now, ducking included.
    float Value(const AudioMixerGroup& group, MixerProperty property) const;

    static float DefaultValue(MixerProperty property);
    // dB to linear gain; SilenceDb and below give exactly 0.
    static float DbToGain(float db);

private:
    struct Property {
        float from = 0.0f;
        float to = 0.0f;
        std::optional<float> override;
    };

    struct Parameter {
        std::string name;
        std::size_t property;
    };

    struct Duck {
        std::size_t trigger;
        std::size_t target;
        float attenuationDb;
    };

    explicit AudioMixer(std::string name) : _name(std::move(name)) {}

    static constexpr std::size_t PropertiesPerGroup = 2;
    static std::size_t Slot(std::size_t group, MixerProperty property) {
        return group * PropertiesPerGroup + static_cast<std::size_t>(property);
    }
    std::size_t GroupIndex(const std::string& name) const;
    const Parameter* FindParameter(const std::string& name) const;
    // The parameter's value when set, else the snapshots' value now; without ducking.
    float BaseValue(std::size_t slot) const;
    // The value the snapshots give the property at `progress` of the transition.
    float SnapshotValue(std::size_t slot, float progress) const;
    // The transition's progress from 0 to 1 now.
    float Progress() const;

    std::string _name;
    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> _snapshots;
    std::vector<Parameter> _parameters;
    std::vector<Duck> _ducks;
    // Audible voices sounding through each group, by group index.
    std::vector<int> _sounding;
    std::vector<Property> _properties;
    const AudioMixerSnapshot* _target = nullptr;
    double _transitionStart = 0.0;
    float _transitionSeconds = 0.0f;
};

}  // namespace platform
