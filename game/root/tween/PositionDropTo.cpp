/*
 * Bends a move by giving x and y different shares of their deltas at the same progress.
 */
#include "game/root/tween/PositionDropTo.hpp"

#include <cmath>

namespace Tween {

void PositionDropTo::Update(float f) {
    const float root = static_cast<float>(std::sqrt(static_cast<double>(f)));
    const float power = static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(_flection)));
    // With a flection of 2 and no left flection, f = 0.25 puts x at 0.5 of its way and y at
    // 0.0625.
    const float xShare = _leftFlection ? power : root;
    const float yShare = _leftFlection ? root : power;
    PositionProperty::Set(*_target, _space,
                          {_startValue.x + _delta.x * xShare, _startValue.y + _delta.y * yShare,
                           _startValue.z + _delta.z});
}

}  // namespace Tween
