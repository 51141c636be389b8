#pragma once

#include "framework/core/profile/AppUrlType.hpp"

#include <string>

namespace Ostra::Json {
class JsonObject;
}

namespace Ostra {

// The store's link forms, settings of the profile asset (its "StoreLinks" object); "{0}"
// in a template stands for the application's identifier in that store. An empty template
// gives no link.
struct StoreLinkTemplates {
    // The store application's own link scheme to the app's details ("market://...").
    std::string AppLink;
    // The store's web page of the app.
    std::string WebPage;
    // The store's web page that opens the review form.
    std::string ReviewPage;

    void Read(const Json::JsonObject& profile);

    // AppLink for PlatformDefault and AppLink, WebPage for every other type.
    std::string ByUrlType(AppUrlType urlType, const std::string& identifier) const;
    // The template with every "{0}" replaced by `identifier`; empty for an empty template.
    static std::string Fill(const std::string& linkTemplate, const std::string& identifier);
    // `storeIdentifier` when it is not empty, else `own`.
    static const std::string& Choose(const std::string& storeIdentifier, const std::string& own) {
        return storeIdentifier.empty() ? own : storeIdentifier;
    }
};

}  // namespace Ostra
