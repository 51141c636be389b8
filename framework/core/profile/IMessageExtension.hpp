#pragma once

#include "framework/core/profile/AppProfileExtension.hpp"

namespace Ostra {

// The messages plug-in's settings: only its switches.
class IMessageExtension final : public AppProfileExtension {
public:
    bool CanDisable() const override { return true; }
};

}  // namespace Ostra
