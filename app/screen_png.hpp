#pragma once

#include <string>

namespace platform {
class RenderSystem;
}

namespace app {

// The screen as it is now, written to a PNG file a band of rows at a time: no picture of the
// whole screen is held beside the screen itself. False, with the reason logged, when the file
// cannot be written.
bool WriteScreenPng(platform::RenderSystem& renderer, const std::string& path);

}  // namespace app
