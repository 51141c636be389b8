/*
 * Connects the ads module to the host builder: the AddAppodeal overloads settle the settings and
 * end in the one that adds the plug-in, whose run passes them to Appodeal::Run.
 */
#include "services/ads/AppodealPlugin.hpp"

#include "framework/core/profile/AppProfile.hpp"
#include "services/ads/Appodeal.hpp"

namespace Ostra::Ads {

void AppodealPlugin::Run() { Appodeal::Run(_settings); }

void AppodealPlugin::Run(std::shared_ptr<IHostRunningContext> context) {
    Run();
    context->RunNext();
}

IOstraHostBuilder& AppodealPluginExtension::AddAppodeal(IOstraHostBuilder& builder) {
    return AddAppodeal(builder, AppProfile::Appodeal());
}

IOstraHostBuilder& AppodealPluginExtension::AddAppodeal(IOstraHostBuilder& builder, AppodealExtension settings) {
    return builder.AddPlugin(std::make_shared<AppodealPlugin>(std::move(settings)));
}

IOstraHostBuilder& AppodealPluginExtension::AddAppodeal(IOstraHostBuilder& builder,
                                                        const std::function<void(AppodealExtension&)>& setup) {
    // A local copy, so setup's edits reach this plug-in and leave the profile's record unchanged.
    AppodealExtension settings = AppProfile::Appodeal();
    if (setup) {
        setup(settings);
    }
    return AddAppodeal(builder, std::move(settings));
}

}  // namespace Ostra::Ads
