/*
 * Reads whole asset files from a folder fixed at compile time; without the macro the build stops.
 */
#include "core/built_assets.hpp"

#include <fstream>
#include <iterator>

#ifndef REGIME_BUILT_ASSET_DIR
#error "REGIME_BUILT_ASSET_DIR must name the build's asset folder"
#endif

namespace Alpha {

std::filesystem::path BuiltAssetDirectory() {
    return REGIME_BUILT_ASSET_DIR;
}

std::optional<std::vector<std::uint8_t>> ReadBuiltAsset(std::string_view name) {
    std::ifstream file(BuiltAssetDirectory() / name, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    // Binary mode keeps the bytes free of newline translation. An empty file gives an empty
    // vector, not nullopt.
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace Alpha
