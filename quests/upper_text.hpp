#pragma once

#include <string>
#include <string_view>

namespace Alpha {

// The text in capitals, as captions show their localised texts: Latin (with its accented
// letters) and Cyrillic letters are raised, everything else is kept; ill-formed bytes read
// as U+FFFD.
std::string UpperText(std::string_view text);

}  // namespace Alpha
