/*
 * Carries out file operations with POSIX calls and turns failures into an IOError naming the
 * action, the path and the system's reason. Reads and writes go through Open, whose Descriptor
 * closes itself; writes end in WriteFully, which also checks the close. The existence queries
 * answer false instead of throwing, and deleting what is already gone succeeds. Writing does not
 * sync: a caller that needs the data on disk calls the flush methods afterwards.
 */
#include "platform/io/RealFileSystem.hpp"

#include "platform/io/errors.hpp"
#include "platform/io/ticks.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

// Takes the error as a value, since building the message may itself change errno.
[[noreturn]] void Fail(const char* action, const std::string& path, int error) {
    throw IOError(std::string("Could not ") + action + " '" + path + "': " + std::strerror(error));
}

// Closes the descriptor on every path out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    // A copy would close the same number twice, and by then it could belong to another file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return _fd; }
    // Closes now, so that a failing close (a deferred write error) can be reported.
    int Close() {
        const int result = ::close(_fd);
        // Cleared whatever close returned, so that the destructor does not close the number again.
        _fd = -1;
        return result;
    }

private:
    int _fd;
};

Descriptor Open(const std::string& path, int flags, const char* action) {
    int fd = 0;
    do {
        // O_CLOEXEC keeps the descriptor out of programs started by exec. The mode matters only
        // when O_CREAT makes a file, and the umask narrows it.
        fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        Fail(action, path, errno);
    }
    // Needs no copy or move constructor: the object is built directly in the caller's variable.
    return Descriptor(fd);
}

// Writes everything and then closes fd, so the caller cannot use it afterwards. An empty span goes
// straight to the close.
void WriteFully(Descriptor& fd, const std::string& path, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd.Get(), bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("write", path, errno);
        }
        // write may take less than it was given: if 4 of 10 bytes went out, the last 6 are offered
        // next.
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    if (fd.Close() != 0) {
        Fail("write", path, errno);
    }
}

void Sync(const std::string& path, int flags, const char* action) {
    // A fresh read-only descriptor is enough, because fsync works on the file and not just on what
    // this descriptor wrote.
    Descriptor fd = Open(path, O_RDONLY | flags, action);
    if (::fsync(fd.Get()) != 0 && errno != EINVAL) {
        // EINVAL: the file system cannot sync this kind of file, there is nothing to wait for.
        Fail(action, path, errno);
    }
}

bool IsKind(const std::string& path, mode_t kind) {
    struct stat info {};
    // stat follows symbolic links, so a link counts as what it points to. A failing stat, as for a
    // dangling link, counts as no.
    return ::stat(path.c_str(), &info) == 0 && (info.st_mode & S_IFMT) == kind;
}

std::int64_t ToTicks(std::int64_t seconds, std::int64_t nanoseconds) {
    // A tick is 100 ns and the remainder is dropped: 250 ns adds 2 ticks.
    return Ticks::UnixEpoch + seconds * Ticks::PerSecond + nanoseconds / 100;
}

}  // namespace

bool RealFileSystem::Exists(const std::string& path) {
    return IsKind(path, S_IFREG);
}

std::vector<std::uint8_t> RealFileSystem::ReadAll(const std::string& path) {
    Descriptor fd = Open(path, O_RDONLY, "read");
    struct stat info {};
    // Asks the open descriptor, not the path, so the check concerns the very file that is read.
    if (::fstat(fd.Get(), &info) != 0) {
        Fail("read", path, errno);
    }
    // Opening a directory read-only succeeds, so it has to be refused here. Other kinds that are
    // not regular files get the same error.
    if ((info.st_mode & S_IFMT) != S_IFREG) {
        Fail("read", path, EISDIR);
    }
    std::vector<std::uint8_t> bytes;
    // The size only saves reallocations; the loop decides where the data ends.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    // Read to the end rather than trusting the size: the file may change meanwhile.
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t count = ::read(fd.Get(), chunk, sizeof chunk);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("read", path, errno);
        }
        if (count == 0) {
            return bytes;
        }
        bytes.insert(bytes.end(), chunk, chunk + count);
    }
}

void RealFileSystem::WriteAll(const std::string& path, std::span<const std::uint8_t> bytes) {
    // O_TRUNC empties an existing file at once, so a failure part-way leaves it short. To keep the
    // old content until the new is complete, write to another path and then call Replace.
    Descriptor fd = Open(path, O_WRONLY | O_CREAT | O_TRUNC, "write");
    WriteFully(fd, path, bytes);
}

void RealFileSystem::Append(const std::string& path, std::span<const std::uint8_t> bytes) {
    // With O_APPEND each write lands at the file's current end, even if someone else has extended
    // it meanwhile.
    Descriptor fd = Open(path, O_WRONLY | O_CREAT | O_APPEND, "append to");
    WriteFully(fd, path, bytes);
}

std::uint64_t RealFileSystem::Size(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        Fail("read the size of", path, errno);
    }
    if ((info.st_mode & S_IFMT) != S_IFREG) {
        Fail("read the size of", path, EISDIR);
    }
    return static_cast<std::uint64_t>(info.st_size);
}

void RealFileSystem::Delete(const std::string& path) {
    // A missing file already is the wanted result.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        Fail("delete", path, errno);
    }
}

void RealFileSystem::Rename(const std::string& source, const std::string& target) {
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        return;
    }
    // These errors can mean that the call or its flag is unsupported, so the fallback is tried.
    // Others, such as EEXIST for a taken target, are final.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        // The inner quotes pair with those Fail adds, giving 'source' to 'target'.
        Fail("rename", source + "' to '" + target, errno);
    }
    // No RENAME_NOREPLACE here: link refuses an existing target just as well.
    if (::link(source.c_str(), target.c_str()) != 0) {
        Fail("rename", source + "' to '" + target, errno);
    }
    // Until this succeeds the file has both names, and a failure leaves both in place.
    if (::unlink(source.c_str()) != 0) {
        Fail("remove the renamed", source, errno);
    }
}

void RealFileSystem::Replace(const std::string& source, const std::string& target) {
    // An existing target file is replaced in one step. Both paths must be on the same file system.
    if (::rename(source.c_str(), target.c_str()) != 0) {
        Fail("rename", source + "' to '" + target, errno);
    }
}

void RealFileSystem::Copy(const std::string& source, const std::string& target) {
    // The source is read whole before the target is created, so an unreadable source leaves no
    // empty target behind.
    const std::vector<std::uint8_t> bytes = ReadAll(source);
    // O_EXCL refuses an existing target.
    Descriptor fd = Open(target, O_WRONLY | O_CREAT | O_EXCL, "copy to");
    WriteFully(fd, target, bytes);
}

std::int64_t RealFileSystem::CreationTimeUtc(const std::string& path) {
    struct statx info {};
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &info) == 0) {
        // Not every file system records a birth time; the mask tells whether one was supplied, and
        // the modification time stands in otherwise.
        const auto& time = (info.stx_mask & STATX_BTIME) != 0 ? info.stx_btime : info.stx_mtime;
        return ToTicks(time.tv_sec, time.tv_nsec);
    }
    // Only a kernel without statx leads to the stat below; a missing file, for one, is reported
    // here.
    if (errno != ENOSYS) {
        Fail("read the creation time of", path, errno);
    }
    struct stat fallback {};
    if (::stat(path.c_str(), &fallback) != 0) {
        Fail("read the creation time of", path, errno);
    }
    return ToTicks(fallback.st_mtim.tv_sec, fallback.st_mtim.tv_nsec);
}

bool RealFileSystem::DirectoryExists(const std::string& path) {
    return IsKind(path, S_IFDIR);
}

void RealFileSystem::CreateDirectory(const std::string& path) {
    // Every prefix ending before a separator, then the path itself.
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string part = path.substr(0, end);
        if (!part.empty() && ::mkdir(part.c_str(), 0777) != 0) {
            const int error = errno;
            if (error != EEXIST) {
                Fail("create directory", part, error);
            }
            // EEXIST is also what mkdir reports when a plain file has the name, so the kind
            // decides.
            if (!IsKind(part, S_IFDIR)) {
                Fail("create directory", part, ENOTDIR);
            }
        }
        if (end == std::string::npos) {
            return;
        }
    }
}

void RealFileSystem::DeleteDirectory(const std::string& path) {
    // symlink_status: a link named by `path` itself is not taken for the directory it points
    // to, so a link to somewhere else never gets that place emptied.
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    // Tested before the error code, which may be set for a missing path too.
    if (status.type() == std::filesystem::file_type::not_found) {
        return;
    }
    if (error) {
        Fail("delete directory", path, error.value());
    }
    if (status.type() != std::filesystem::file_type::directory) {
        Fail("delete directory", path, ENOTDIR);
    }
    // Removes the contents first, without following links inside; an error part-way leaves what
    // was not yet removed.
    std::filesystem::remove_all(path, error);
    if (error) {
        Fail("delete directory", path, error.value());
    }
}

void RealFileSystem::FlushFile(const std::string& path) {
    Sync(path, 0, "flush");
}

void RealFileSystem::FlushDirectory(const std::string& path) {
    // O_DIRECTORY makes the open fail on anything but a directory. Syncing the directory is what
    // makes a new or renamed entry in it durable.
    Sync(path, O_DIRECTORY, "flush directory");
}

}  // namespace platform
