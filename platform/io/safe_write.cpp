#include "platform/io/safe_write.hpp"

#include "platform/io/FileSystem.hpp"
#include "platform/io/errors.hpp"
#include "platform/io/paths.hpp"

namespace platform {

std::string SafeWriteTempPath(const std::string& path) {
    return path + ".tmp";
}

void SafeWriteFile(FileSystem& fs, const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string temp = SafeWriteTempPath(path);
    try {
        fs.WriteAll(temp, bytes);
        fs.FlushFile(temp);
    } catch (const IOError& error) {
        try {
            fs.Delete(temp);
        } catch (const IOError&) {
            // The original failure is the one to report; the leftover is harmless.
        }
        throw IOError("Could not save '" + path + "': " + error.what());
    }
    try {
        fs.Replace(temp, path);
        fs.FlushDirectory(DirectoryName(path));
    } catch (const IOError& error) {
        throw IOError("Could not save '" + path + "': " + error.what());
    }
}

}  // namespace platform
