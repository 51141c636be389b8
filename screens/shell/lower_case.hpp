#pragma once

#include <string>
#include <string_view>

namespace Alpha {

// The text in lower case, code point by code point, for the scripts the game is translated
// into: Latin (with the Latin-1 and Extended-A letters), Greek and Cyrillic. Other code
// points, and bytes that are no valid UTF-8, pass unchanged.
std::string ToLowerText(std::string_view text);

}  // namespace Alpha
