#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform {

class FileSystem;

// Writes a whole file so that a failure or a crash at any point leaves either the old
// content or the new one at `path`, never a torn or missing file: the bytes go to the
// sibling `path` + ".tmp", which is flushed, then replaces `path` atomically, and the
// directory is flushed so the rename itself is durable. A failure raises IOError naming
// `path`; a temporary file left by a failure before the rename is removed when possible
// and is overwritten by the next write anyway. A failed directory flush is reported too:
// the new content is then in place but not known to be durable.
void SafeWriteFile(FileSystem& fs, const std::string& path, std::span<const std::uint8_t> bytes);

// The temporary sibling SafeWriteFile writes first.
std::string SafeWriteTempPath(const std::string& path);

}  // namespace platform
