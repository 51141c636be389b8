/*
 * Chooses the transport: the installed one, or a single libcurl backend shared by later calls.
 */
#include "platform/engine/WebBackend.hpp"

#include "platform/engine/CurlWebBackend.hpp"

namespace platform {

WebBackend& WebBackend::Current() {
    static CurlWebBackend curl;
    return s_current != nullptr ? *s_current : curl;
}

}  // namespace platform
