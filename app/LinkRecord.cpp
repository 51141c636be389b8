/*
 * Appends by reading the whole file, adding the new line in memory and writing everything back; a
 * file not there yet counts as empty.
 */
#include "app/LinkRecord.hpp"

#include "platform/io/FileSystem.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/paths.hpp"

#include <exception>
#include <utility>
#include <vector>

namespace app {

LinkRecord::LinkRecord(platform::FileSystem& files, std::string dataFolder)
    : _files(files), _path(platform::JoinPath(dataFolder, FileName)) {}

void LinkRecord::Open(const std::string& url) const {
    // A failed read or write ends here as a logged error, so it does not interrupt the game that
    // opened the link.
    try {
        std::vector<std::uint8_t> bytes = _files.Exists(_path) ? _files.ReadAll(_path) : std::vector<std::uint8_t>{};
        bytes.insert(bytes.end(), url.begin(), url.end());
        bytes.push_back('\n');
        _files.WriteAll(_path, bytes);
        platform::Log::Info("Open URL: " + url);
    } catch (const std::exception& error) {
        platform::Log::Error("Open URL " + url + ": the link cannot be recorded: " + error.what());
    }
}

}  // namespace app
