#pragma once

#include "framework/core/application/AppProfileExtension.hpp"

namespace Ostra {

// The base of the plug-ins' settings records in the game's profile.
class AppProfileExtension : public Application::AppProfileExtension {
protected:
    AppProfileExtension() = default;
};

}  // namespace Ostra
