/*
 * Performs one blocking GET per call on a fresh libcurl handle. While the transfer runs, libcurl
 * calls back into AppendBody, which gathers the reply under the size cap, and AbortWhenStopped,
 * which watches the stop token. The outcome is then sorted into too long, failed, HTTP error or
 * success.
 */
#include "platform/engine/CurlWebBackend.hpp"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace platform {
namespace {

constexpr long ConnectSeconds = 20;
constexpr long TransferSeconds = 60;

void InitialiseOnce() {
    // curl_global_init is not thread-safe itself; every request goes through here first.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Body {
    // Refers to the response's own text, so the body is gathered in place without a final copy.
    std::string& text;
    std::size_t cap;
    bool overflowed = false;
};

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
    Body& body = *static_cast<Body*>(user);
    const std::size_t length = size * count;
    // The text never grows past the cap, so the subtraction cannot wrap. With a cap of 10 and 8
    // bytes held, a piece of 3 exceeds the 2 left and is refused whole.
    if (length > body.cap - body.text.size()) {
        // Answering less than given makes libcurl end the transfer with a write error.
        body.overflowed = true;
        return 0;
    }
    body.text.append(data, length);
    return length;
}

// A nonzero answer makes libcurl abort the transfer, which then reaches the caller as an ordinary
// error.
int AbortWhenStopped(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::stop_token*>(user)->stop_requested() ? 1 : 0;
}

}  // namespace

WebResponse CurlWebBackend::Get(const std::string& url, std::stop_token stop) {
    InitialiseOnce();
    WebResponse response;
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), &curl_easy_cleanup);
    if (!handle) {
        response.error = "Cannot start a web request";
        return response;
    }
    char message[CURL_ERROR_SIZE] = {};
    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    // Keeps libcurl from using signals for timeouts, which is unsuitable in a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, ConnectSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, TransferSeconds);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    Body body{response.text, _maxBodyBytes};
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // A reply that announces its length is refused before its body comes.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_maxBodyBytes));
    // libcurl calls the progress function only when this option is 0; without it a stop request
    // would go unnoticed.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &AbortWhenStopped);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stop);
    const CURLcode result = curl_easy_perform(curl);
    // Tested before the general failure, because an overflow surfaces as a plain write error whose
    // message would not mention the length. The part already received is discarded.
    if (body.overflowed || result == CURLE_FILESIZE_EXCEEDED) {
        response.text.clear();
        response.error = "The reply is longer than " + std::to_string(_maxBodyBytes) + " bytes";
        return response;
    }
    if (result != CURLE_OK) {
        // The buffer stays empty when libcurl has no detail to add; the generic text for the code
        // is used then.
        response.error = message[0] != '\0' ? message : curl_easy_strerror(result);
        return response;
    }
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // A file URL has no HTTP status and reads as 0, so it passes as success.
    if (status >= 400) {
        response.error = "HTTP error " + std::to_string(status);
    }
    return response;
}

}  // namespace platform
