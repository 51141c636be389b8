#pragma once

#include <optional>
#include <string>

namespace Ostra {

// Opening links with the platform's link opener.
struct Helper {
    // Opens httpUrl and answers true; this platform has no app links, so protocolUrl is
    // not used.
    static bool ostraFoundation_tryOpenUrl(const std::string& protocolUrl, const std::string& httpUrl);
    // Opens protocolUrl, or webUrl when protocolUrl is empty; false, opening nothing, when
    // both are empty.
    static bool OpenProtocolUrl(const std::string& protocolUrl, const std::string& webUrl);
    // The app link of a web page: none on this platform.
    static std::optional<std::string> GetProtocolUrl(const std::string& webUrl);
};

}  // namespace Ostra
