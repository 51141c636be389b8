#pragma once

// Reading the application profile asset. The asset is a JSON object whose "class" names the
// profile class ("GooglePlayAppProfile", "AmazonAppProfile", "AndroidAppProfile",
// "IosAppProfile", "WindowsStandaloneAppProfile", "WindowsSteamAppProfile") and whose other
// keys are the fields of that class (see each class's Read).
//
// Keys and secrets are never part of the asset: a local settings file beside it, the
// resource path + ".local" ("AppProfile.local.json" in the sources, git-ignored, copied by
// the build when present), is merged over the asset key by key, nested objects member by
// member, before the fields are read.

#include <memory>
#include <string>

namespace platform {
class Resources;
}

namespace Ostra::Json {
class JsonObject;
}

namespace Ostra {

namespace Application {
class AppProfile;
}

// A profile registered in code under `path` (Resources::Register<Application::AppProfile>),
// else the JSON asset at `path` read through `resources`. Null when there is none, or when
// the asset is not a JSON object naming a known class (the reason is logged). A local
// settings file that cannot be read is logged and left out.
std::shared_ptr<Application::AppProfile> LoadAppProfile(platform::Resources& resources, const std::string& path);

// Sets every member of `overlay` in `target`; where both hold an object under a key, the
// objects are merged the same way instead.
void MergeJsonObjects(Json::JsonObject& target, const Json::JsonObject& overlay);

}  // namespace Ostra
