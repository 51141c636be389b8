#pragma once

#include "platform/engine/WebBackend.hpp"

#include <cstddef>

namespace platform {

// GET over libcurl for http, https and file URLs: redirects followed to http and https only
// (a reply never leads to a local file; file URLs are for the requests the program makes
// itself, as the development aids do), a connection given 20 s and a whole transfer 60 s.
// A reply body longer than the cap fails the request with "The reply is longer than N
// bytes" and no text. Other failures come back as libcurl's own message; an HTTP status of
// 400 or above as "HTTP error <status>", with the body kept.
class CurlWebBackend final : public WebBackend {
public:
    static constexpr std::size_t MaxBodyBytes = 16 * 1024 * 1024;

    explicit CurlWebBackend(std::size_t maxBodyBytes = MaxBodyBytes) : _maxBodyBytes(maxBodyBytes) {}

    WebResponse Get(const std::string& url, std::stop_token stop) override;

private:
    std::size_t _maxBodyBytes;
};

}  // namespace platform
