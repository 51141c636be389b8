#pragma once

#include "platform/engine/WebBackend.hpp"
#include "platform/worker/Worker.hpp"

#include <memory>
#include <string>

namespace platform {

// A plain GET of one URL, fetched on a worker thread through the current WebBackend while
// the frame loop goes on; a routine waits for it with
//   co_await WaitUntil([&] { return request->isDone(); });
// Everything here is for the main thread: isDone() polls the worker, and the text and the
// error are read once it answers true. Destroying a request under way cancels it and waits
// for its thread.
class WebRequest {
public:
    static std::shared_ptr<WebRequest> Get(std::string url);

    const std::string& Url() const { return _url; }
    // Starts the fetch; a second call does nothing.
    void SendWebRequest();
    // True once the fetch has finished, whatever its outcome.
    bool isDone();
    // The response body; empty until done, and for a request that failed before a reply.
    const std::string& Text() const { return _response.text; }
    // Why the request failed; empty while under way and on success.
    const std::string& Error() const { return _response.error; }

private:
    explicit WebRequest(std::string url) : _url(std::move(url)) {}

    std::string _url;
    Worker<WebResponse> _worker;
    WebResponse _response;
    bool _sent = false;
    bool _done = false;
};

}  // namespace platform
