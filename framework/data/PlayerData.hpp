#pragma once

#include "framework/data/UserData.hpp"
#include "platform/io/errors.hpp"

#include <memory>
#include <optional>

namespace Ostra::IO {

// The framework's one user-data file, with the music and sound-effect switches that drive
// the framework's sound manager. Its file name is its own: the game's profile is
// "player.dat", and a save of this object must never replace it.
class PlayerData : public UserData {
public:
    static constexpr const char* DEFAULT_FILENAME = "framework_player.dat";

    // Made on first use with the default file name; lives for the run.
    static PlayerData& Instance();
    // Forgets the instance, so the next Instance() makes a new one (tests).
    static void ResetInstance() { Slot().reset(); }

    // True unless the data says otherwise. A change marks the data dirty and mutes or
    // unmutes the framework sound manager when one is installed; setting the current value
    // does neither.
    bool MusicEnabled();
    void SetMusicEnabled(bool value);
    bool SfxEnabled();
    void SetSfxEnabled(bool value);

protected:
    PlayerData() : UserData(DEFAULT_FILENAME) {}

    // For subclasses: the instance, made as a T when there is none yet. InvalidCastError
    // when the instance already made is not a T.
    template <typename T>
    static T& GetInstance() {
        if (!Slot()) {
            Slot().reset(new T());
        }
        T* instance = dynamic_cast<T*>(Slot().get());
        if (instance == nullptr) {
            throw platform::InvalidCastError();
        }
        return *instance;
    }

private:
    static std::unique_ptr<PlayerData>& Slot();
    bool ReadSwitch(std::optional<bool>& cache, const char* path);
    // Answers whether the value changed.
    bool WriteSwitch(std::optional<bool>& cache, const char* path, bool value);

    std::optional<bool> _musicEnabled;
    std::optional<bool> _sfxEnabled;
};

}  // namespace Ostra::IO
