/*
 * Checks, parses and prints dotted versions, with -1 marking an absent part. TryParse fills the
 * parts from the left, so its result always passes the constructor's checks; Parse wraps it and
 * turns a failure into an exception.
 */
#include "platform/io/Version.hpp"

#include "platform/io/errors.hpp"
#include "platform/io/log_text.hpp"

#include <charconv>

namespace platform {

Version::Version(int major, int minor, int build, int revision)
    : _major(major), _minor(minor), _build(build), _revision(revision) {
    if (major < 0) {
        throw ArgumentOutOfRangeError("major");
    }
    if (minor < 0) {
        throw ArgumentOutOfRangeError("minor");
    }
    if (build < -1) {
        throw ArgumentOutOfRangeError("build");
    }
    // Without a build, revision 5 of 1.2 would print as "1.2.5" and read back as build 5.
    if (revision < -1 || (revision >= 0 && build < 0)) {
        throw ArgumentOutOfRangeError("revision");
    }
}

std::optional<Version> Version::TryParse(std::string_view text) {
    int parts[4] = {-1, -1, -1, -1};
    std::size_t count = 0;
    const char* cursor = text.data();
    const char* const end = text.data() + text.size();
    for (;;) {
        // Refuses empty text, a trailing dot and a fifth part. The digit test also keeps out a
        // minus sign, which from_chars would accept.
        if (count == 4 || cursor == end || *cursor < '0' || *cursor > '9') {
            return std::nullopt;
        }
        const auto [next, error] = std::from_chars(cursor, end, parts[count]);
        // Reached by numbers too large for an int, such as 2147483648.
        if (error != std::errc()) {
            return std::nullopt;
        }
        ++count;
        cursor = next;
        // The only successful way out: text ending right after a number. "1.4.4" leaves 1, 4, 4,
        // -1.
        if (cursor == end) {
            break;
        }
        if (*cursor != '.') {
            return std::nullopt;
        }
        ++cursor;
    }
    if (count < 2) {
        return std::nullopt;
    }
    return Version(parts[0], parts[1], parts[2], parts[3]);
}

Version Version::Parse(std::string_view text) {
    if (auto version = TryParse(text)) {
        return *version;
    }
    throw FormatError("'" + EscapedForLog(text) + "' is not a version of two to four numbers.");
}

std::string Version::ToString() const {
    std::string text = std::to_string(_major) + "." + std::to_string(_minor);
    if (_build >= 0) {
        text += "." + std::to_string(_build);
    }
    if (_revision >= 0) {
        text += "." + std::to_string(_revision);
    }
    return text;
}

}  // namespace platform
