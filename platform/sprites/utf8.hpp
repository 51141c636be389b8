#pragma once

#include <string>
#include <string_view>

namespace platform {

// The code points of UTF-8 text, in order. A malformed or cut sequence reads as one
// U+FFFD per bad byte, so text from files never stops a screen.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace platform
