#pragma once

#include "framework/core/FrameworkGame.hpp"
#include "framework/core/FrameworkHelp.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/io/MemoryFileSystem.hpp"
#include "platform/io/RandomGenerator.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace Ostra::testing {

// A headless engine on a memory disk in fixed-step mode, with the framework's application
// object and shared generator reset before and after each case.
class ToolkitFixture : public ::testing::Test {
protected:
    static constexpr float FrameSeconds = 0.25f;

    ToolkitFixture() {
        ResetStatics();
        platform::EngineOptions options;
        options.dataDir = "/data";
        options.fileSystem = &files;
        engine = std::make_unique<platform::Engine>(options);
        engine->Time().SetFixedStep(FrameSeconds);
    }

    ~ToolkitFixture() override {
        engine.reset();
        ResetStatics();
    }

    static void ResetStatics() {
        FrameworkGame::ResetStatics();
        FrameworkHelp::SetRandom(nullptr);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine->Step();
        }
    }

    platform::MemoryFileSystem files;
    std::unique_ptr<platform::Engine> engine;
};

}  // namespace Ostra::testing
