#include "app/asset_root.hpp"

#include <system_error>

namespace app {

std::filesystem::path FindAssetRoot(const std::string& assetDir, const char* argv0) {
    if (!assetDir.empty()) {
        return assetDir;
    }
    std::error_code error;
    // The kernel knows the executable's real place even when it was started through a link
    // or from the PATH; argv[0] is the fallback elsewhere.
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || executable.empty()) {
        executable = std::filesystem::absolute(argv0 ? argv0 : "", error);
    }
    return executable.parent_path() / "assets";
}

}  // namespace app
