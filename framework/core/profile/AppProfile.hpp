#pragma once

#include "framework/core/application/AppProfile.hpp"
#include "framework/core/profile/AppUrlType.hpp"
#include "framework/core/profile/AppodealExtension.hpp"
#include "framework/core/profile/FacebookExtension.hpp"
#include "framework/core/profile/GameAnalyticsExtension.hpp"
#include "framework/core/profile/GameCenterExtension.hpp"
#include "framework/core/profile/IMessageExtension.hpp"

#include <string>

namespace Ostra {

class AndroidAppProfile;
class AmazonAppProfile;
class GooglePlayAppProfile;
class IosAppProfile;
class WindowsAppProfile;
class WindowsStandaloneAppProfile;
class WindowsSteamAppProfile;

// The game's application profile: the edition flag and one settings record per plug-in on
// top of the framework's identity. The store subclass the asset names decides the store
// links. The game reads IsFree (starting money and coins, ads), the product name and version
// and the review link; the foundation reads the Android shared-files authority; the plug-ins
// read their records.
class AppProfile : public Application::AppProfile {
public:
    // The loaded asset (Application::AppProfile::Instance) as this class; InvalidCastError
    // when the asset is of another class.
    static AppProfile& Instance();

    // The asset as a store class. Android and Windows accept their subclasses; the other
    // classes are final. InvalidCastError for any other class.
    static AndroidAppProfile& Android();
    static GooglePlayAppProfile& GooglePlay();
    static AmazonAppProfile& Amazon();
    static IosAppProfile& Ios();
    static WindowsAppProfile& Windows();
    static WindowsStandaloneAppProfile& WindowsStandalone();
    static WindowsSteamAppProfile& WindowsSteam();

    // The records of the asset.
    static AppodealExtension& Appodeal() { return Instance()._appodeal; }
    static FacebookExtension& Facebook() { return Instance()._facebook; }
    static GameAnalyticsExtension& GameAnalytics() { return Instance()._gameAnalytics; }
    static GameCenterExtension& GameCenter() { return Instance()._gameCenter; }
    static Ostra::IMessageExtension& IMessageExtension() { return Instance()._imessage; }

    // Links to the application's store page and to its review form; `storeIdentifier`, when
    // not empty, replaces the application's own identifier in the store. Empty: no link.
    virtual std::string GetApplicationPageUrl(AppUrlType urlType, const std::string& storeIdentifier) const;
    virtual std::string GetApplicationReviewPageUrl(AppUrlType urlType, const std::string& storeIdentifier) const;

    // The identity, then "IsFree", then the records under "Appodeal", "Facebook",
    // "GameAnalytics", "GameCenter" and "IMessage".
    void Read(const Json::JsonObject& json) override;

    // The free edition: ads, and less money and coins at the start.
    bool IsFree = false;

protected:
    AppProfile() = default;

private:
    template <class T>
    static T& View();

    AppodealExtension _appodeal;
    FacebookExtension _facebook;
    GameAnalyticsExtension _gameAnalytics;
    GameCenterExtension _gameCenter;
    Ostra::IMessageExtension _imessage;
};

}  // namespace Ostra
