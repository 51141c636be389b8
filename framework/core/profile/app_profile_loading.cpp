/*
 * Turns a resource path into a filled profile object. A profile registered in code wins; otherwise
 * the JSON asset is parsed, the optional local settings are merged over it, the class it names is
 * created and that object reads its fields from the merged JSON. The order matters, because both
 * the class and the fields are taken after the merge. Failures to find, parse or match the asset
 * are logged and end in null.
 */
#include "framework/core/profile/app_profile_loading.hpp"

#include "framework/core/profile/AmazonAppProfile.hpp"
#include "framework/core/profile/AndroidAppProfile.hpp"
#include "framework/core/profile/GooglePlayAppProfile.hpp"
#include "framework/core/profile/IosAppProfile.hpp"
#include "framework/core/profile/WindowsStandaloneAppProfile.hpp"
#include "framework/core/profile/WindowsSteamAppProfile.hpp"
#include "framework/data/JsonObject.hpp"
#include "platform/engine/BytesAsset.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/io/Log.hpp"

#include <exception>
#include <functional>
#include <string_view>
#include <utility>

namespace Ostra {

namespace {

constexpr std::string_view LocalSettingsSuffix = ".local";

template <class T>
std::shared_ptr<Application::AppProfile> Make() {
    return std::make_shared<T>();
}

// Pairs the class name written in the asset with its factory; a new concrete profile class needs a
// row in the table below to be loadable.
struct ProfileClass {
    std::string_view name;
    std::shared_ptr<Application::AppProfile> (*make)();
};

// The classes an asset may name: every class of the tree that is not abstract.
constexpr ProfileClass ProfileClasses[] = {
    {"AndroidAppProfile", &Make<AndroidAppProfile>},
    {"GooglePlayAppProfile", &Make<GooglePlayAppProfile>},
    {"AmazonAppProfile", &Make<AmazonAppProfile>},
    {"IosAppProfile", &Make<IosAppProfile>},
    {"WindowsStandaloneAppProfile", &Make<WindowsStandaloneAppProfile>},
    {"WindowsSteamAppProfile", &Make<WindowsSteamAppProfile>},
};

// The match is exact and case-sensitive; an empty or unknown name gives null.
std::shared_ptr<Application::AppProfile> MakeProfile(std::string_view className) {
    for (const ProfileClass& profileClass : ProfileClasses) {
        if (profileClass.name == className) {
            return profileClass.make();
        }
    }
    return nullptr;
}

// The JSON object of a text asset; null (the reason logged) when it holds no object.
Json::JsonObjectPtr ReadObject(platform::Resources& resources, const std::string& path, bool required) {
    const std::shared_ptr<platform::BytesAsset> bytes = resources.Load<platform::BytesAsset>(path);
    if (!bytes) {
        // Only the main asset must exist; a missing local file is normal and stays silent. Content
        // that cannot be used is logged for both.
        if (required) {
            platform::Log::Error("Application profile: no asset '" + path + "'");
        }
        return nullptr;
    }
    // A parse failure ends here as null, so a malformed local file does not stop the main asset
    // from loading.
    try {
        Json::JsonNodePtr node = Json::JsonNode::ParseJsonString(bytes->Text());
        if (node && node->NodeType() == Json::JsonNodeType::Object) {
            return std::static_pointer_cast<Json::JsonObject>(node);
        }
        platform::Log::Error("Application profile: '" + path + "' is not a JSON object");
    } catch (const std::exception& error) {
        platform::Log::Error("Application profile: '" + path + "' is not valid JSON");
        platform::Log::Exception(error);
    }
    return nullptr;
}

}  // namespace

// Changes `target` in place. {"A": {"x": 1, "y": 2}} overlaid with {"A": {"y": 3}} becomes {"A":
// {"x": 1, "y": 3}}.
void MergeJsonObjects(Json::JsonObject& target, const Json::JsonObject& overlay) {
    for (const Json::JsonObject::Member member : overlay) {
        const Json::JsonObjectPtr into = target.OptObject(member.key);
        // Both sides must be objects to be merged; otherwise the overlay's value replaces the old
        // one whole, arrays included.
        if (into && member.value && member.value->NodeType() == Json::JsonNodeType::Object) {
            MergeJsonObjects(*into, *member.value->AsObject());
        } else {
            target.Set(member.key, member.value);
        }
    }
}

std::shared_ptr<Application::AppProfile> LoadAppProfile(platform::Resources& resources, const std::string& path) {
    // A registered profile is returned as it stands: neither the JSON asset nor the local settings
    // are applied to it.
    if (std::shared_ptr<Application::AppProfile> registered = resources.Load<Application::AppProfile>(path)) {
        return registered;
    }
    const Json::JsonObjectPtr json = ReadObject(resources, path, true);
    if (!json) {
        return nullptr;
    }
    if (const Json::JsonObjectPtr local = ReadObject(resources, path + std::string(LocalSettingsSuffix), false)) {
        MergeJsonObjects(*json, *local);
    }
    // Read after the merge, so a "class" in the local settings overrides the asset's. A missing
    // one becomes empty text, which matches no class.
    const std::string className = json->Opt<Json::JsonText>("class").value_or("");
    std::shared_ptr<Application::AppProfile> profile = MakeProfile(className);
    if (!profile) {
        platform::Log::Error("Application profile: '" + path + "' names no known profile class ('" + className + "')");
        return nullptr;
    }
    // The virtual call starts at the most derived class, whose Read calls its base first.
    profile->Read(*json);
    return profile;
}

}  // namespace Ostra
