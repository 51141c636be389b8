#pragma once

#include <cstdint>

namespace Ostra::Json {

// The Single nearest to mantissa * 10^power (ties to even), as from_chars rounds it, by the
// Eisel-Lemire method: the mantissa times a 128-bit approximation of the power of ten
// settles the rounding in all but rare cases. False in those undecided cases and whenever
// the result is not a normal finite Single (zero, subnormal, infinite), for from_chars to
// decide. `mantissa` is exact (at most 19 digits), not zero.
bool NearestSingle(std::uint64_t mantissa, std::int64_t power, float& value);

}  // namespace Ostra::Json
