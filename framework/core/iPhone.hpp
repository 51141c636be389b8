#pragma once

#include "framework/core/DisplayNotch.hpp"
#include "framework/core/Haptic.hpp"

namespace Ostra {

// Device information of the framework's iOS side, answered from what this platform knows.
struct iPhone {
    // The notched models: any display with a notch counts.
    static bool IsIPhoneX() { return DisplayNotch::IsExist(); }
    static bool IsTapticAvailable() { return Haptic::IsAvailable(); }
};

}  // namespace Ostra
