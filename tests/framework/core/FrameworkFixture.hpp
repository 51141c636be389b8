#pragma once

#include "framework/core/OstraFoundation.hpp"
#include "framework/core/application/AppProfile.hpp"
#include "framework/core/profile/GooglePlayAppProfile.hpp"
#include "framework/data/StorageEnvironment.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/io/ManualClock.hpp"
#include "platform/io/MemoryFileSystem.hpp"
#include "platform/native/JavaBridge.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ostra::testing {

// A headless engine on a memory disk and a manual UTC clock, a fresh Java bridge (the
// desktop classes only) and a Google Play profile registered in code, so that the native
// start passes. Every framework singleton starts and ends clean.
class FrameworkFixture : public ::testing::Test {
protected:
    static constexpr const char* DataDir = "/data/regime";
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    FrameworkFixture() {
        ResetSingletons();
        platform::EngineOptions options;
        options.dataDir = DataDir;
        options.fileSystem = &fileSystem;
        engine = std::make_unique<platform::Engine>(options);
        engine->Time().SetUtcClock(clock);
        profile = std::make_shared<GooglePlayAppProfile>();
        profile->BundleId = "org.example.game";
        RegisterProfile(profile);
    }

    ~FrameworkFixture() override {
        engine.reset();
        ResetSingletons();
    }

    void RegisterProfile(std::shared_ptr<Application::AppProfile> asset) {
        engine->Resources().Register<Application::AppProfile>(Application::AppProfile::ASSET_PATH, std::move(asset));
        Application::AppProfile::ResetInstance();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->Step(FrameSeconds);
        }
    }

    static void ResetSingletons() {
        platform::JavaBridge::Reset();
        Application::AppProfile::ResetInstance();
        IO::StorageEnvironment::Reset();
    }

    platform::MemoryFileSystem fileSystem;
    platform::ManualClock clock;
    std::unique_ptr<platform::Engine> engine;
    std::shared_ptr<GooglePlayAppProfile> profile;
};

// Records the foundation's events in the order they are raised.
class EventRecorder {
public:
    explicit EventRecorder(OstraFoundation& foundation) {
        Watch(foundation.Launch, "Launch");
        Watch(foundation.EarlyResume, "EarlyResume");
        Watch(foundation.Resume, "Resume");
        Watch(foundation.Pause, "Pause");
        Watch(foundation.LatePause, "LatePause");
        Watch(foundation.Quit, "Quit");
        Watch(foundation.SeanceStart, "SeanceStart");
        Watch(foundation.SeancePause, "SeancePause");
        Watch(foundation.SeanceResume, "SeanceResume");
        Watch(foundation.SeanceComplete, "SeanceComplete");
    }

    // The events raised since the last call.
    std::vector<std::string> Take() { return std::exchange(*_events, {}); }

private:
    void Watch(Event<>& event, std::string name) {
        event.Add([events = _events, name] { events->push_back(name); });
    }

    // Shared with the handlers, which may outlive the recorder (Quit comes with the engine's end).
    std::shared_ptr<std::vector<std::string>> _events = std::make_shared<std::vector<std::string>>();
};

}  // namespace Ostra::testing
