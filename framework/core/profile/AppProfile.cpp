/*
 * Gives typed access to the one loaded profile and reads the fields that all builds share. The
 * static accessors go through View, which casts the framework's instance afresh on each call, so
 * nothing is cached here. Read fills the framework's part first, then hands each nested object to
 * the record of its plug-in.
 */
#include "framework/core/profile/AppProfile.hpp"

#include "framework/core/profile/AmazonAppProfile.hpp"
#include "framework/core/profile/AndroidAppProfile.hpp"
#include "framework/core/profile/GooglePlayAppProfile.hpp"
#include "framework/core/profile/IosAppProfile.hpp"
#include "framework/core/profile/WindowsAppProfile.hpp"
#include "framework/core/profile/WindowsStandaloneAppProfile.hpp"
#include "framework/core/profile/WindowsSteamAppProfile.hpp"
#include "framework/core/profile/profile_fields.hpp"
#include "framework/data/JsonObject.hpp"
#include "platform/io/errors.hpp"

namespace Ostra {

namespace {

// When OptObject yields nothing, the record's own Read is not called and the record keeps all its
// defaults.
template <class Record>
void ReadRecord(const Json::JsonObject& json, std::string_view key, Record& record) {
    if (const Json::JsonObjectPtr object = json.OptObject(key)) {
        record.Read(*object);
    }
}

}  // namespace

template <class T>
T& AppProfile::View() {
    // The pointer form of dynamic_cast gives null on a mismatch, which becomes InvalidCastError
    // below. With a GooglePlayAppProfile loaded, Android() succeeds and Amazon() throws. The cast
    // needs the complete store classes, hence their includes.
    if (auto* view = dynamic_cast<T*>(&Application::AppProfile::Instance())) {
        return *view;
    }
    throw platform::InvalidCastError();
}

AppProfile& AppProfile::Instance() { return View<AppProfile>(); }
AndroidAppProfile& AppProfile::Android() { return View<AndroidAppProfile>(); }
GooglePlayAppProfile& AppProfile::GooglePlay() { return View<GooglePlayAppProfile>(); }
AmazonAppProfile& AppProfile::Amazon() { return View<AmazonAppProfile>(); }
IosAppProfile& AppProfile::Ios() { return View<IosAppProfile>(); }
WindowsAppProfile& AppProfile::Windows() { return View<WindowsAppProfile>(); }
WindowsStandaloneAppProfile& AppProfile::WindowsStandalone() { return View<WindowsStandaloneAppProfile>(); }
WindowsSteamAppProfile& AppProfile::WindowsSteam() { return View<WindowsSteamAppProfile>(); }

// An empty string means no link; a class without a store, such as the Windows ones, inherits this
// answer.
std::string AppProfile::GetApplicationPageUrl(AppUrlType, const std::string&) const { return {}; }

std::string AppProfile::GetApplicationReviewPageUrl(AppUrlType, const std::string&) const { return {}; }

void AppProfile::Read(const Json::JsonObject& json) {
    Application::AppProfile::Read(json);
    ReadField(json, "IsFree", IsFree);
    ReadRecord(json, "Appodeal", _appodeal);
    ReadRecord(json, "Facebook", _facebook);
    ReadRecord(json, "GameAnalytics", _gameAnalytics);
    ReadRecord(json, "GameCenter", _gameCenter);
    ReadRecord(json, "IMessage", _imessage);
}

}  // namespace Ostra
