#pragma once

#include <functional>
#include <string>

namespace platform {
class FileSystem;
}

namespace Ostra::IO {

class IFrameworkSoundMutes;
class IStorageFoundation;

// The contact point through which the storage layers of framework/data reach what lies above
// them or is chosen at start-up: the foundation's directories and late-pause event, the
// sound manager's mutes and the file system the files live on.
//
// Installation order does not matter: a late-pause handler added before any foundation is
// installed is kept here and handed to every foundation installed later, and a foundation
// installed first receives the handlers as they are added. Main thread only.
class StorageEnvironment {
public:
    // `foundation` (not owned) serves from now on; null uninstalls it (the foundation's
    // destructor does so). Every late-pause handler added so far is passed to it.
    static void InstallFoundation(IStorageFoundation* foundation);
    static IStorageFoundation* Foundation();

    // The installed foundation's directories; InvalidOperationError when none is installed.
    static std::string InternalStoragePath();
    static std::string ExternalStoragePath();

    // Adds `handler` to the late pause of the installed foundation and of every foundation
    // installed later.
    static void AddLatePauseHandler(std::function<void()> handler);

    // `mutes` (not owned) or null; PlayerData mutes through it when one is installed.
    static void InstallSoundMutes(IFrameworkSoundMutes* mutes);
    static IFrameworkSoundMutes* SoundMutes();

    // The file system of the storage files (not owned); the real disk until one is set.
    static void SetFileSystem(platform::FileSystem* fileSystem);
    static platform::FileSystem& FileSystem();

    // Back to the start state (no foundation, no handlers, no mutes, the disk), for tests.
    static void Reset();
};

}  // namespace Ostra::IO
