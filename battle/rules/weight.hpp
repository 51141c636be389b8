#pragma once

// The AI's scores. A weight is exact: a 64-bit sum of small terms (far from the bounds),
// with the least and the greatest value standing for minus and plus infinity: an army that
// has lost, and a position where the other one has.

#include <cstdint>
#include <limits>

namespace Alpha {

class Army;

using Weight = std::int64_t;
inline constexpr Weight WeightMin = std::numeric_limits<Weight>::min();
inline constexpr Weight WeightMax = std::numeric_limits<Weight>::max();

// The army's value for its owner, higher is better: WeightMin when its hero has no HP left
// or it has no card at all.
Weight ArmyWeight(const Army& army);

// `a - b` compared with `bound` without wrapping: an infinity minus anything else is that
// infinity, and two equal infinities differ by 0.
bool DifferenceAtLeast(Weight a, Weight b, Weight bound);

}  // namespace Alpha
