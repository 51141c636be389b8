#pragma once

#include <vector>

namespace Alpha {

// The hand's fan as pure rules: n cards on the rim of a wheel, spread over 2n degrees
// centred on its top.

// The angle in degrees of each card, left to right, with the wheel turned by `wheelAngle`:
// one card stands at 90, n of 2 or more from 90 + n down to 90 - n.
std::vector<float> FanAngles(int count, float wheelAngle);
// Where a card dropped at world x goes among cards at `cardXs` (left to right): before the
// first card right of it; -1 (append) when none is.
int InsertIndex(const std::vector<float>& cardXs, float x);

}  // namespace Alpha
