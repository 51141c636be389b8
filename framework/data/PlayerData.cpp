/*
 * Reads the two sound switches from the user data through a cache and passes real changes on to
 * the sound manager.
 */
#include "framework/data/PlayerData.hpp"

#include "framework/data/IFrameworkSoundMutes.hpp"
#include "framework/data/StorageEnvironment.hpp"

namespace Ostra::IO {

namespace {

// "Sxf" is the key as stored in existing files.
constexpr const char* kMusicPath = "Player.MusicEnabled";
constexpr const char* kSfxPath = "Player.SxfEnabled";

}  // namespace

std::unique_ptr<PlayerData>& PlayerData::Slot() {
    static std::unique_ptr<PlayerData> instance;
    return instance;
}

PlayerData& PlayerData::Instance() { return GetInstance<PlayerData>(); }

// The data is looked up once per switch; after that only WriteSwitch changes the cached value.
bool PlayerData::ReadSwitch(std::optional<bool>& cache, const char* path) {
    if (!cache) {
        cache = Data().OptBooleanFromPath(path, true);
    }
    return *cache;
}

bool PlayerData::WriteSwitch(std::optional<bool>& cache, const char* path, bool value) {
    // Reading first fills the cache, so on data without the key, setting true equals the default:
    // nothing is written and false is returned.
    if (ReadSwitch(cache, path) == value) {
        return false;
    }
    SetDirty();
    cache = value;
    Data().SetBooleanToPath(path, value);
    return true;
}

bool PlayerData::MusicEnabled() { return ReadSwitch(_musicEnabled, kMusicPath); }

void PlayerData::SetMusicEnabled(bool value) {
    if (WriteSwitch(_musicEnabled, kMusicPath, value)) {
        // The stored switch says "enabled" while the manager takes "mute", hence the negation.
        if (IFrameworkSoundMutes* mutes = StorageEnvironment::SoundMutes()) {
            mutes->SetMuteMusic(!value);
        }
    }
}

bool PlayerData::SfxEnabled() { return ReadSwitch(_sfxEnabled, kSfxPath); }

void PlayerData::SetSfxEnabled(bool value) {
    if (WriteSwitch(_sfxEnabled, kSfxPath, value)) {
        if (IFrameworkSoundMutes* mutes = StorageEnvironment::SoundMutes()) {
            mutes->SetMuteSfx(!value);
        }
    }
}

}  // namespace Ostra::IO
