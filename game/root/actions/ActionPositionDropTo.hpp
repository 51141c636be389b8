#pragma once

#include "game/root/actions/ActionTo.hpp"

namespace Alpha {

// Moves the target to an end position along a bent path: one axis follows sqrt(f), the
// other f^flection (x by the root unless `leftFlection`). The depth jumps to its end
// value on the first update.
class ActionPositionDropTo final : public ActionPositionTo {
public:
    ActionPositionDropTo(platform::Vector3 end, float duration, float flection, bool leftFlection = false)
        : ActionPositionTo(end, duration), _flection(flection), _leftFlection(leftFlection) {}
    ActionPositionDropTo(float x, float y, float z, float duration, float flection, bool leftFlection = false)
        : ActionPositionDropTo({x, y, z}, duration, flection, leftFlection) {}

    void Update(float f) override;

private:
    float _flection;
    bool _leftFlection;
};

}  // namespace Alpha
