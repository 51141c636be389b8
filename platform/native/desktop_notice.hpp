#pragma once

#include <functional>
#include <string>

namespace platform {

// What the desktop library has to tell the player where a phone's own system would show it
// (where a share or a gallery save went): logged, and shown by the handler the program
// installs (the stand-ins' notice); none by default, so tests of the library draw nothing.
// Main thread only.
void SetDesktopNoticeHandler(std::function<void(const std::string&)> handler);
void ShowDesktopNotice(const std::string& text);

}  // namespace platform
