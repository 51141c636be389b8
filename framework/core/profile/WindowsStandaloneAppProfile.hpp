#pragma once

#include "framework/core/profile/WindowsAppProfile.hpp"

namespace Ostra {

// A desktop build sold outside any store.
class WindowsStandaloneAppProfile final : public WindowsAppProfile {};

}  // namespace Ostra
