/*
 * Opens links through the engine's application object, choosing between an app link and its web
 * address, and keeps no state between calls.
 */
#include "framework/core/Helper.hpp"

#include "platform/engine/Engine.hpp"

namespace Ostra {

bool Helper::ostraFoundation_tryOpenUrl(const std::string& protocolUrl, const std::string& httpUrl) {
    (void)protocolUrl;
    platform::Engine::Get().Application().OpenURL(httpUrl);
    // True means the link was handed over; the result of the opening isn't examined.
    return true;
}

bool Helper::OpenProtocolUrl(const std::string& protocolUrl, const std::string& webUrl) {
    // The app link wins whenever it is non-empty.
    const std::string& url = protocolUrl.empty() ? webUrl : protocolUrl;
    if (url.empty()) {
        return false;
    }
    platform::Engine::Get().Application().OpenURL(url);
    return true;
}

std::optional<std::string> Helper::GetProtocolUrl(const std::string& webUrl) {
    (void)webUrl;
    return std::nullopt;
}

}  // namespace Ostra
