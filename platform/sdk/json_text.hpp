#pragma once

#include <string>
#include <string_view>

namespace platform::sdk {

// `text` as a JSON string literal, quotes included; control characters are escaped, other
// bytes (UTF-8) pass unchanged.
std::string JsonQuoted(std::string_view text);

}  // namespace platform::sdk
