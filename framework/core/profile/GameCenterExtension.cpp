/*
 * Reads the one game-services setting after the base record's fields; FindBySuffix stays false
 * when absent.
 */
#include "framework/core/profile/GameCenterExtension.hpp"

#include "framework/core/profile/profile_fields.hpp"

namespace Ostra {

void GameCenterExtension::Read(const Json::JsonObject& json) {
    AppProfileExtension::Read(json);
    ReadField(json, "FindBySuffix", FindBySuffix);
}

}  // namespace Ostra
