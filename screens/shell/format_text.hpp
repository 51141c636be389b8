#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Alpha {

// The text with each "{i}" replaced by arguments[i]; placeholders without an argument stay.
std::string FormatText(std::string_view format, const std::vector<std::string>& arguments);

}  // namespace Alpha
