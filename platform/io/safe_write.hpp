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

// As SafeWriteFile, and the previous content of `path` is kept at SafeWriteOldPath(path)
// (replacing an earlier old copy) before the new content takes its place: a crash or a
// failure leaves the new content, or the previous one at `path` or, between the two renames,
// at the old copy alone. Readers fall back to the old copy when `path` is missing or damaged.
void SafeWriteFileKeepingOld(FileSystem& fs, const std::string& path, std::span<const std::uint8_t> bytes);

// The old copy SafeWriteFileKeepingOld keeps: `path` + ".old".
std::string SafeWriteOldPath(const std::string& path);

}  // namespace platform
