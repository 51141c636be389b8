#pragma once

#include <filesystem>

namespace Testing {

// The folder into which this build writes the assets it makes (the program's asset root).
std::filesystem::path BuiltAssetDirectory();

// Points the rules' asset loader at BuiltAssetDirectory(), as the program does at start-up
// with its own asset root, and drops any catalogue held from an earlier loader.
void UseBuiltAssets();

}  // namespace Testing
