/*
 * Gives tests the asset folder named at compile time and sets it as the asset root of the rules'
 * database.
 */
#include "tests/support/built_assets.hpp"

#include "core/petitions/DataBase.hpp"

#ifndef REGIME_BUILT_ASSET_DIR
#error "REGIME_BUILT_ASSET_DIR must name the build's asset folder"
#endif

namespace Testing {

std::filesystem::path BuiltAssetDirectory() {
    return REGIME_BUILT_ASSET_DIR;
}

void UseBuiltAssets() {
    Alpha::DataBase::SetAssetRoot(BuiltAssetDirectory());
}

}  // namespace Testing
