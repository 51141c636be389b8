#pragma once

namespace Ostra::IO {

// The music and sound-effect mute switches of the framework's sound manager (framework/core),
// which the legacy player data drives when its music or effects setting changes. The sound
// manager installs itself with StorageEnvironment::InstallSoundMutes while it exists.
class IFrameworkSoundMutes {
public:
    virtual ~IFrameworkSoundMutes() = default;

    virtual void SetMuteMusic(bool mute) = 0;
    virtual void SetMuteSfx(bool mute) = 0;
};

}  // namespace Ostra::IO
