#pragma once

#include "framework/core/OstraFoundation.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/ManualClock.hpp"
#include "platform/io/MemoryFileSystem.hpp"
#include "platform/sdk/FacebookSdk.hpp"
#include "services/social/FBHelper.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Social::Testing {

// A headless engine with the framework foundation, a fresh social-network stand-in and a
// fresh FBHelper; the log is captured.
class SocialFixture : public ::testing::Test {
protected:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    SocialFixture() {
        platform::sdk::FacebookSdk::Reset();
        FBHelper::Reset();
        platform::EngineOptions options;
        options.dataDir = "/data/regime";
        options.fileSystem = &files;
        engine = std::make_unique<platform::Engine>(options);
        engine->Time().SetUtcClock(clock);
        Ostra::OstraFoundation::Instance();
    }
    ~SocialFixture() override {
        FBHelper::Reset();
        engine.reset();
        platform::sdk::FacebookSdk::Reset();
    }

    platform::sdk::FacebookSdk& Sdk() { return platform::sdk::FacebookSdk::Instance(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->Step(FrameSeconds);
        }
    }
    // Steps until the flag is set, at most `frames` frames; true when it was.
    bool StepUntil(const bool& flag, int frames = 120) {
        for (int i = 0; i < frames && !flag; ++i) {
            Step();
        }
        return flag;
    }

    // Logs in with the stand-in's current script and waits for the outcome.
    FBEventArgs LoginAndWait(bool force = false) {
        std::optional<FBEventArgs> outcome;
        bool done = false;
        FBHelper::Login(force, [&](const FBEventArgs& args) {
            outcome = args;
            done = true;
        });
        EXPECT_TRUE(StepUntil(done));
        return outcome.value_or(FBEventArgs(FBResultCode::UnknownError, "no answer"));
    }

    FBEventArgs LoadLeadersAndWait() {
        std::optional<FBEventArgs> outcome;
        bool done = false;
        FBHelper::LoadLeadersData([&](const FBEventArgs& args) {
            outcome = args;
            done = true;
        });
        EXPECT_TRUE(StepUntil(done));
        return outcome.value_or(FBEventArgs(FBResultCode::UnknownError, "no answer"));
    }

    // The table as "name score" texts, in order.
    static std::vector<std::string> TableText() {
        std::vector<std::string> rows;
        if (FBHelper::Leaders()) {
            for (const FBUserDataPtr& record : *FBHelper::Leaders()) {
                rows.push_back(record->Name.value_or("?") + " " + std::to_string(record->Score));
            }
        }
        return rows;
    }

    platform::MemoryFileSystem files;
    platform::ManualClock clock;
    std::unique_ptr<platform::Engine> engine;
    platform::LogCapture log;
};

}  // namespace Social::Testing
