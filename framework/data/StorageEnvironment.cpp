/*
 * Answers the static calls from one process-wide record of borrowed pointers and a list of
 * late-pause handlers. Directory requests pass through a check that throws when no foundation is
 * set, while the plain getters hand back the stored pointer, null included.
 */
#include "framework/data/StorageEnvironment.hpp"

#include "framework/data/IStorageFoundation.hpp"
#include "platform/io/RealFileSystem.hpp"
#include "platform/io/errors.hpp"

#include <vector>

namespace Ostra::IO {

namespace {

struct EnvironmentState {
    IStorageFoundation* foundation = nullptr;
    IFrameworkSoundMutes* mutes = nullptr;
    platform::FileSystem* fileSystem = nullptr;
    // Kept for the run, so that a foundation made after the storage framework (or made again)
    // still gets them.
    std::vector<std::function<void()>> latePauseHandlers;
};

// Built on the first call, so code that runs during static initialisation can already use it.
EnvironmentState& State() {
    static EnvironmentState state;
    return state;
}

IStorageFoundation& RequireFoundation() {
    IStorageFoundation* foundation = State().foundation;
    if (foundation == nullptr) {
        throw platform::InvalidOperationError(
            "The framework foundation is not installed: the storage directories are unknown");
    }
    return *foundation;
}

}  // namespace

void StorageEnvironment::InstallFoundation(IStorageFoundation* foundation) {
    State().foundation = foundation;
    if (foundation != nullptr) {
        // The whole list is replayed at each install: with two handlers stored, installing the
        // same foundation twice hands it both of them twice.
        for (const auto& handler : State().latePauseHandlers) {
            foundation->AddLatePauseHandler(handler);
        }
    }
}

IStorageFoundation* StorageEnvironment::Foundation() { return State().foundation; }

std::string StorageEnvironment::InternalStoragePath() { return RequireFoundation().InternalStoragePath(); }

std::string StorageEnvironment::ExternalStoragePath() { return RequireFoundation().ExternalStoragePath(); }

void StorageEnvironment::AddLatePauseHandler(std::function<void()> handler) {
    // Copied into the list first, because the call below moves from `handler` and would otherwise
    // leave an emptied function to store.
    State().latePauseHandlers.push_back(handler);
    if (State().foundation != nullptr) {
        State().foundation->AddLatePauseHandler(std::move(handler));
    }
}

void StorageEnvironment::InstallSoundMutes(IFrameworkSoundMutes* mutes) { State().mutes = mutes; }

IFrameworkSoundMutes* StorageEnvironment::SoundMutes() { return State().mutes; }

void StorageEnvironment::SetFileSystem(platform::FileSystem* fileSystem) { State().fileSystem = fileSystem; }

platform::FileSystem& StorageEnvironment::FileSystem() {
    static platform::RealFileSystem disk;
    platform::FileSystem* chosen = State().fileSystem;
    return chosen != nullptr ? *chosen : disk;
}

// A StorageFilesDataManager subscribes only when it is made, so one that outlives this call is
// unknown to foundations installed later; reset it as well.
void StorageEnvironment::Reset() { State() = EnvironmentState{}; }

}  // namespace Ostra::IO
