/*
 * Runs one GET on a worker and brings its outcome to the polling thread: SendWebRequest() starts
 * it, and isDone() moves the response over once, then keeps answering true.
 */
#include "platform/engine/WebRequest.hpp"

#include <exception>

namespace platform {

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url)));
}

void WebRequest::SendWebRequest() {
    if (_sent) {
        return;
    }
    _sent = true;
    WebBackend* backend = &WebBackend::Current();
    // The lambda holds its own copy of the URL, so the fetch reads no member of the request.
    _worker.Run([backend, url = _url](std::stop_token stop) { return backend->Get(url, stop); });
}

bool WebRequest::isDone() {
    if (_done || !_sent) {
        return _done;
    }
    try {
        std::optional<WebResponse> response = _worker.Poll();
        if (!response) {
            return false;
        }
        _response = std::move(*response);
    } catch (const std::exception& error) {
        // A transport that throws has failed like any other.
        _response = WebResponse{{}, error.what()};
    }
    _done = true;
    return true;
}

}  // namespace platform
