#pragma once

#include "framework/core/IOstraHostBuilder.hpp"
#include "framework/core/profile/FacebookExtension.hpp"

#include <functional>
#include <memory>
#include <string>

namespace Social {

// The social network as the host's plug-in "Facebook": its run copies the settings into
// FBHelper and starts the SDK; a user still logged in from an earlier run gets their record
// and the friends' table loaded. The next plug-in starts at once, without waiting.
class FacebookPlugin final : public Ostra::IOstraPlugin {
public:
    explicit FacebookPlugin(Ostra::FacebookExtension settings) : _settings(std::move(settings)) {}

    std::string Name() const override { return "Facebook"; }
    void Configure() override {}
    void Run(std::shared_ptr<Ostra::IHostRunningContext> context) override;
    void Run();

private:
    Ostra::FacebookExtension _settings;
};

// The host builder's ways to add the social-network plug-in.
struct FacebookPluginExtension {
    // With the profile's social settings.
    static Ostra::IOstraHostBuilder& AddFacebook(Ostra::IOstraHostBuilder& builder);
    static Ostra::IOstraHostBuilder& AddFacebook(Ostra::IOstraHostBuilder& builder, Ostra::FacebookExtension settings);
    // The profile's settings, edited by `setup` when given.
    static Ostra::IOstraHostBuilder& AddFacebook(Ostra::IOstraHostBuilder& builder,
                                                 const std::function<void(Ostra::FacebookExtension&)>& setup);
};

}  // namespace Social
