#pragma once

#include "platform/backend/sdl/sdl_assets.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/io/MemoryFileSystem.hpp"
#include "tests/support/built_assets.hpp"
#include "ui/animations/AnimLib.hpp"

#include <gtest/gtest.h>

namespace Testing {

// An engine reading the assets this build made, by the paths of the resource tables, with
// the SDL loaders registered and the animation library fresh on both ends.
class BuiltAssetsFixture : public ::testing::Test {
protected:
    BuiltAssetsFixture() : engine(Options(files)) {
        platform::RegisterSdlAssets(engine.Resources());
        Alpha::AnimLib::Reset();
    }
    ~BuiltAssetsFixture() override { Alpha::AnimLib::Reset(); }

    platform::MemoryFileSystem files;
    platform::Engine engine;

private:
    static platform::EngineOptions Options(platform::MemoryFileSystem& files) {
        platform::EngineOptions options;
        options.dataDir = "/data";
        options.fileSystem = &files;
        options.assetRoot = BuiltAssetDirectory().string();
        return options;
    }
};

}  // namespace Testing
