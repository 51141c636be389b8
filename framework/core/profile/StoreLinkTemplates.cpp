/*
 * Reads a store's link templates and turns them into links by putting an identifier in place of
 * each placeholder.
 */
#include "framework/core/profile/StoreLinkTemplates.hpp"

#include "framework/core/profile/profile_fields.hpp"
#include "framework/data/JsonObject.hpp"

namespace Ostra {

void StoreLinkTemplates::Read(const Json::JsonObject& profile) {
    if (const Json::JsonObjectPtr links = profile.OptObject("StoreLinks")) {
        ReadField(*links, "AppLink", AppLink);
        ReadField(*links, "WebPage", WebPage);
        ReadField(*links, "ReviewPage", ReviewPage);
    }
}

std::string StoreLinkTemplates::ByUrlType(AppUrlType urlType, const std::string& identifier) const {
    // Http, and a value outside the enumeration, falls to the web page.
    const bool appLink = urlType == AppUrlType::PlatformDefault || urlType == AppUrlType::AppLink;
    return Fill(appLink ? AppLink : WebPage, identifier);
}

std::string StoreLinkTemplates::Fill(const std::string& linkTemplate, const std::string& identifier) {
    static constexpr std::string_view placeholder = "{0}";
    std::string link;
    std::size_t from = 0;
    // The search runs over the template, not the result, so a "{0}" inside the identifier is not
    // expanded again. "a{0}b{0}" with "7" gives "a7b7".
    for (std::size_t at = linkTemplate.find(placeholder); at != std::string::npos;
         at = linkTemplate.find(placeholder, from)) {
        link.append(linkTemplate, from, at - from).append(identifier);
        from = at + placeholder.size();
    }
    // Adds the tail after the last placeholder, or the whole template if there was none.
    return link.append(linkTemplate, from);
}

}  // namespace Ostra
