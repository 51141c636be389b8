#pragma once

#include "framework/core/ITimeManager.hpp"

namespace Ostra::TimeUtils {

// The smoothed frame time scaled by a factor of its own (slow motion for one object).
class ModifiableTimeManager : public ITimeManager {
public:
    float TimeModifier = 1.0f;

    float GetDeltaTime() override;
    float GetFixedDeltaTime() override;
};

}  // namespace Ostra::TimeUtils
