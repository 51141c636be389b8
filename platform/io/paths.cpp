/*
 * Joins and splits paths purely as text, without asking the file system or resolving "." and ".."
 * parts.
 */
#include "platform/io/paths.hpp"

namespace platform {

std::string JoinPath(std::string_view dir, std::string_view name) {
    if (dir.empty() || name.starts_with('/')) {
        return std::string(name);
    }
    std::string path(dir);
    if (!path.ends_with('/')) {
        path += '/';
    }
    path += name;
    return path;
}

std::string DirectoryName(std::string_view path) {
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        return ".";
    }
    // Cutting at a slash in first place would leave an empty string instead of the root.
    return slash == 0 ? "/" : std::string(path.substr(0, slash));
}

}  // namespace platform
