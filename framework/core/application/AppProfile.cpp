/*
 * Keeps one lazily loaded profile in a static shared pointer that Instance fills and ResetInstance
 * empties, and reads the base class's fields from the asset's JSON. An identifier or timestamp
 * produced here stays in memory; nothing here writes it back to the asset.
 */
#include "framework/core/application/AppProfile.hpp"

#include "framework/core/profile/app_profile_loading.hpp"
#include "framework/core/profile/profile_fields.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/io/Guid.hpp"

#include <stdexcept>

namespace Ostra::Application {

namespace {

std::shared_ptr<AppProfile>& Loaded() {
    static std::shared_ptr<AppProfile> instance;
    return instance;
}

}  // namespace

AppProfile& AppProfile::Instance() {
    std::shared_ptr<AppProfile>& instance = Loaded();
    if (!instance) {
        instance = LoadAppProfile(platform::Engine::Get().Resources(), ASSET_PATH);
        if (!instance) {
            throw std::runtime_error(std::string(ASSET_PATH) + " asset is not found");
        }
    }
    return *instance;
}

// Lets go of the pointer held here, so a reference obtained from Instance() earlier must not be
// used after this call.
void AppProfile::ResetInstance() { Loaded().reset(); }

const std::string& AppProfile::Identifier() {
    if (_identifier.empty()) {
        _identifier = platform::Guid::NewGuid().ToString();
    }
    return _identifier;
}

void AppProfile::ResetTimestamp() { _timestamp = platform::Engine::Get().Time().UtcClock().UtcNowTicks(); }

// With both name and identifier empty, this creates the identifier, so it changes the profile and
// cannot be const.
std::string AppProfile::GetNameOrIdentifier() { return _name.empty() ? Identifier() : _name; }

void AppProfile::Read(const Json::JsonObject& json) {
    ReadField(json, "Identifier", _identifier);
    ReadField(json, "Timestamp", _timestamp);
    ReadField(json, "Name", _name);
    ReadField(json, "CompanyName", CompanyName);
    ReadField(json, "ProductName", ProductName);
    ReadField(json, "ProductVersion", ProductVersion);
    ReadField(json, "BundleId", BundleId);
}

}  // namespace Ostra::Application
