#pragma once

#include "framework/core/IOstraHostBuilder.hpp"
#include "framework/core/profile/AppodealExtension.hpp"

#include <functional>
#include <memory>
#include <string>

namespace Ostra::Ads {

// The ads module as the host's plug-in "Appodeal": its run starts the module with its
// settings and then the next plug-in at once, whether or not the start succeeded.
class AppodealPlugin final : public IOstraPlugin {
public:
    explicit AppodealPlugin(AppodealExtension settings) : _settings(std::move(settings)) {}

    std::string Name() const override { return "Appodeal"; }
    void Configure() override {}
    void Run(std::shared_ptr<IHostRunningContext> context) override;
    void Run();

private:
    AppodealExtension _settings;
};

// The host builder's ways to add the ads plug-in.
struct AppodealPluginExtension {
    // With the profile's ads record.
    static IOstraHostBuilder& AddAppodeal(IOstraHostBuilder& builder);
    static IOstraHostBuilder& AddAppodeal(IOstraHostBuilder& builder, AppodealExtension settings);
    // The profile's record, edited by `setup` when given.
    static IOstraHostBuilder& AddAppodeal(IOstraHostBuilder& builder, const std::function<void(AppodealExtension&)>& setup);
};

}  // namespace Ostra::Ads
