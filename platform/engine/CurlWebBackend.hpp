#pragma once

#include "platform/engine/WebBackend.hpp"

namespace platform {

// GET over libcurl for http, https and file URLs: redirects followed, a connection given
// 20 s and a whole transfer 60 s. Failures come back as libcurl's own message; an HTTP
// status of 400 or above as "HTTP error <status>", with the body kept.
class CurlWebBackend final : public WebBackend {
public:
    WebResponse Get(const std::string& url, std::stop_token stop) override;
};

}  // namespace platform
