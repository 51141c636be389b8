#pragma once

#include <string>

namespace platform {
class FileSystem;
}

namespace app {

// The headless game's stand-in for the browser: every link the game opens is appended as a
// line to "Links.txt" in the data folder, beside the shares' "Shared", so that a script run
// can check which pages the player was sent to.
class LinkRecord {
public:
    static constexpr const char* FileName = "Links.txt";

    LinkRecord(platform::FileSystem& files, std::string dataFolder);

    void Open(const std::string& url) const;

private:
    platform::FileSystem& _files;
    std::string _path;
};

}  // namespace app
