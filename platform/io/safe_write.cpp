/*
 * Replaces a file's content by way of a temporary sibling and renames. Both entry points run the
 * same routine and differ only in whether the current file is first moved aside as the old copy.
 */
#include "platform/io/safe_write.hpp"

#include "platform/io/FileSystem.hpp"
#include "platform/io/errors.hpp"
#include "platform/io/paths.hpp"

namespace platform {

std::string SafeWriteTempPath(const std::string& path) {
    return path + ".tmp";
}

std::string SafeWriteOldPath(const std::string& path) {
    return path + ".old";
}

namespace {

void Write(FileSystem& fs, const std::string& path, std::span<const std::uint8_t> bytes, bool keepOld) {
    const std::string temp = SafeWriteTempPath(path);
    try {
        fs.WriteAll(temp, bytes);
        // The flush comes before the rename; otherwise a crash could leave the new name pointing
        // at bytes that never reached the disk.
        fs.FlushFile(temp);
    } catch (const IOError& error) {
        try {
            fs.Delete(temp);
        } catch (const IOError&) {
            // The original failure is the one to report; the leftover is harmless.
        }
        // Callers get a plain IOError even when a derived kind such as FileNotFoundError was
        // caught.
        throw IOError("Could not save '" + path + "': " + error.what());
    }
    try {
        // On a first save there is no file to move aside.
        if (keepOld && fs.Exists(path)) {
            fs.Replace(path, SafeWriteOldPath(path));
        }
        fs.Replace(temp, path);
        fs.FlushDirectory(DirectoryName(path));
    } catch (const IOError& error) {
        throw IOError("Could not save '" + path + "': " + error.what());
    }
}

}  // namespace

void SafeWriteFile(FileSystem& fs, const std::string& path, std::span<const std::uint8_t> bytes) {
    Write(fs, path, bytes, false);
}

void SafeWriteFileKeepingOld(FileSystem& fs, const std::string& path, std::span<const std::uint8_t> bytes) {
    Write(fs, path, bytes, true);
}

}  // namespace platform
