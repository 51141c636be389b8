#pragma once

#include <functional>
#include <string>

namespace Ostra::IO {

// What the storage layers need of the framework's foundation object (framework/core), which
// sits above them: the two storage directories and its late-pause event. The foundation
// implements this and installs itself with StorageEnvironment::InstallFoundation; tests
// install a fake. framework/data never includes framework/core.
class IStorageFoundation {
public:
    virtual ~IStorageFoundation() = default;

    // The directory of the application's internal files. Asked anew for every path, so a
    // directory that changes while the program runs is followed.
    virtual std::string InternalStoragePath() = 0;
    // The directory of the application's external (shared) files.
    virtual std::string ExternalStoragePath() = 0;
    // Adds `handler` to the end of the foundation's LatePause event for as long as the
    // foundation lives. The storage framework saves its cached files there.
    virtual void AddLatePauseHandler(std::function<void()> handler) = 0;
};

}  // namespace Ostra::IO
