#pragma once

#include "framework/core/IOstraPlugin.hpp"
#include "services/gamecenter/GameCenterSettings.hpp"

#include <memory>
#include <string>

namespace Ostra::GameCenter {

// The module as the host's plug-in "GameCenter": its run starts the module with its settings
// and then the next plug-in, whether or not the platform start succeeded.
class GameCenterPlugin final : public IOstraPlugin {
public:
    explicit GameCenterPlugin(GameCenterSettings settings) : _settings(std::move(settings)) {}

    std::string Name() const override { return "GameCenter"; }
    void Configure() override {}
    void Run(std::shared_ptr<IHostRunningContext> context) override;

private:
    GameCenterSettings _settings;
};

}  // namespace Ostra::GameCenter
