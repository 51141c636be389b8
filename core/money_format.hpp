#pragma once

#include <cstdint>
#include <string>

namespace Alpha::Help {

// Money as the screens show it: digit groups of three separated by "." (1.234.567, -5.000);
// from 10,000,000 on, the whole millions followed by "KK" (12KK, 1.234KK). Amounts below
// 10,000,000, negative ones of any size included, are shown in full.
std::string FormatMoney(std::int32_t money);

}  // namespace Alpha::Help
