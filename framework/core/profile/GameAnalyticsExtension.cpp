/*
 * Reads the two analytics keys after the base record's fields; a key that is absent stays empty.
 */
#include "framework/core/profile/GameAnalyticsExtension.hpp"

#include "framework/core/profile/profile_fields.hpp"

namespace Ostra {

void GameAnalyticsExtension::Read(const Json::JsonObject& json) {
    AppProfileExtension::Read(json);
    ReadField(json, "GameKey", GameKey);
    ReadField(json, "SecretKey", SecretKey);
}

}  // namespace Ostra
