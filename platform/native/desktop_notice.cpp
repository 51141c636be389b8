/*
 * Logs a notice and passes it to one replaceable handler, which both functions reach through the
 * same accessor.
 */
#include "platform/native/desktop_notice.hpp"

#include "platform/io/Log.hpp"

#include <utility>

namespace platform {

namespace {

std::function<void(const std::string&)>& Handler() {
    // Constructed on first use, so a handler can be installed even during static initialisation.
    static std::function<void(const std::string&)> handler;
    return handler;
}

}  // namespace

void SetDesktopNoticeHandler(std::function<void(const std::string&)> handler) {
    Handler() = std::move(handler);
}

void ShowDesktopNotice(const std::string& text) {
    Log::Info("Notice: " + text);
    // An empty function throws when called, hence the test.
    if (Handler()) {
        Handler()(text);
    }
}

}  // namespace platform
