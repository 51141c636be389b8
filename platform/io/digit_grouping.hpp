#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// An integer in decimal digits with groups of `groupSize` counted from the right, joined by
// `separator`, a '-' in front of a negative value: GroupDigits(-1234567, ".") is
// "-1.234.567". Money texts of the rules and of the framework are written with it.
std::string GroupDigits(std::int64_t value, std::string_view separator, int groupSize = 3);

}  // namespace platform
