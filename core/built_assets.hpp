#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace Alpha {

// The folder into which the build writes the assets it makes ("petitiondb", the text tables).
// Rules code reads its assets from here until the engine's resource registry serves them.
std::filesystem::path BuiltAssetDirectory();

// The whole file of that name in BuiltAssetDirectory(), or nothing when it is missing or
// cannot be read.
std::optional<std::vector<std::uint8_t>> ReadBuiltAsset(std::string_view name);

}  // namespace Alpha
