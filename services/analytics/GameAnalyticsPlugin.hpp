#pragma once

#include "framework/core/IOstraHostBuilder.hpp"

#include <memory>
#include <string>

namespace Alpha {

// The analytics service as the host's plug-in "GameAnalytics". Starting it places the SDK's
// scene asset "GameAnalytics" under the framework foundation's object, so it survives scene
// changes; the SDK initialises itself from that object. The next plug-in starts at once.
class GameAnalyticsPlugin final : public Ostra::IOstraPlugin {
public:
    std::string Name() const override { return "GameAnalytics"; }
    void Configure() override {}
    void Run(std::shared_ptr<Ostra::IHostRunningContext> context) override;

    // Idempotent: once the SDK's object exists nothing more is made.
    static void StartService();
};

// The host builder's way to add the analytics plug-in.
struct GameAnalyticsPluginExtension {
    static Ostra::IOstraHostBuilder& AddGameAnalytics(Ostra::IOstraHostBuilder& builder);
};

}  // namespace Alpha
