#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>
#include <unistd.h>

namespace Testing {

// A path of one test's own under the system's temporary folder, removed with whatever was
// written there when the test ends. CTest runs a file's tests side by side and two trees'
// runs can share the folder, so the name carries the process id.
class ScratchPath {
public:
    explicit ScratchPath(const std::string& name, const std::string& extension = "")
        : _path(std::filesystem::path(::testing::TempDir()) /
                (name + "-" + std::to_string(::getpid()) + extension)) {
        Remove();
    }
    ~ScratchPath() { Remove(); }
    ScratchPath(const ScratchPath&) = delete;
    ScratchPath& operator=(const ScratchPath&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::string String() const { return _path.string(); }

private:
    void Remove() const {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }

    std::filesystem::path _path;
};

}  // namespace Testing
