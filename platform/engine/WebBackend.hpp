#pragma once

#include <stop_token>
#include <string>

namespace platform {

// What a finished web request hands back: the response body as text and, when the request
// failed, why (empty on success). A reply with an HTTP error status keeps its body and
// names the status in `error`.
struct WebResponse {
    std::string text;
    std::string error;
};

// The transport under WebRequest: fetches one URL with GET. Called on a worker thread, one
// call per request, so an implementation keeps no unguarded shared state. It returns soon
// after `stop` is signalled, with an error. The default is the libcurl transport; tests
// install one that answers from memory.
class WebBackend {
public:
    virtual ~WebBackend() = default;

    virtual WebResponse Get(const std::string& url, std::stop_token stop) = 0;

    // The installed transport, else the libcurl one. Set and read on the main thread.
    static WebBackend& Current();
    // Null restores the libcurl transport. Requests already sent keep the one they began with.
    static void SetCurrent(WebBackend* backend) { s_current = backend; }

private:
    static inline WebBackend* s_current = nullptr;
};

}  // namespace platform
