/*
 * Hands the plug-in's own copy of the settings to FBHelper's static fields before starting it, so
 * that the loads that follow find them set. The AddFacebook overloads all end in the one taking
 * settings by value, which moves them into a new plug-in.
 */
#include "services/social/FacebookPlugin.hpp"

#include "framework/core/profile/AppProfile.hpp"
#include "platform/sdk/FacebookSdk.hpp"
#include "services/social/FBHelper.hpp"

namespace Social {

void FacebookPlugin::Run() {
    FBHelper::PublishPermissions = _settings.PublishPermissions;
    FBHelper::ReadPermissions = _settings.ReadPermissions;
    FBHelper::SetLeadersMaxCount(_settings.LeadersTableSize);
    FBHelper::DefaultUserPictureSize = _settings.DefaultUserPictureSize;
    FBHelper::Run([](const FBEventArgs&) {
        if (platform::sdk::FacebookSdk::Instance().IsLoggedIn()) {
            FBHelper::LoadUserData(false, {});
            // Requested without waiting for the user's record; LoadLeadersRoutine also works while
            // there is no user.
            FBHelper::LoadLeadersData(FBEventHandler());
        }
    });
}

void FacebookPlugin::Run(std::shared_ptr<Ostra::IHostRunningContext> context) {
    Run();
    context->RunNext();
}

Ostra::IOstraHostBuilder& FacebookPluginExtension::AddFacebook(Ostra::IOstraHostBuilder& builder) {
    return AddFacebook(builder, Ostra::AppProfile::Facebook());
}

Ostra::IOstraHostBuilder& FacebookPluginExtension::AddFacebook(Ostra::IOstraHostBuilder& builder,
                                                              Ostra::FacebookExtension settings) {
    return builder.AddPlugin(std::make_shared<FacebookPlugin>(std::move(settings)));
}

Ostra::IOstraHostBuilder& FacebookPluginExtension::AddFacebook(
    Ostra::IOstraHostBuilder& builder, const std::function<void(Ostra::FacebookExtension&)>& setup) {
    // A reference, so `setup` edits the profile's own settings and the edits last beyond this
    // call; the plug-in gets a copy.
    Ostra::FacebookExtension& settings = Ostra::AppProfile::Facebook();
    if (setup) {
        setup(settings);
    }
    return AddFacebook(builder, settings);
}

}  // namespace Social
