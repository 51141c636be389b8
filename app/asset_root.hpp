#pragma once

#include <filesystem>
#include <string>

namespace app {

// The one folder the game reads its assets from: `assetDir` when the command line names one,
// otherwise the "assets" folder beside the running executable, so a copied or installed
// build finds its own assets wherever it is put.
std::filesystem::path FindAssetRoot(const std::string& assetDir, const char* argv0);

}  // namespace app
