/*
 * Guards the stored switch: a refused SetEnabled leaves the value that Read loaded, which counts
 * only where CanDisable() returns true.
 */
#include "framework/core/application/AppProfileExtension.hpp"

#include "framework/core/profile/profile_fields.hpp"

namespace Ostra::Application {

void AppProfileExtension::SetEnabled(bool enabled) {
    if (CanDisable()) {
        _enabled = enabled;
    }
}

void AppProfileExtension::Read(const Json::JsonObject& json) {
    ReadField(json, "Supported", _supported);
    ReadField(json, "Enabled", _enabled);
}

}  // namespace Ostra::Application
