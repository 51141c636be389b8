/*
 * Reads the social-network settings after the base record's; absent keys keep the header's
 * defaults, such as a table of 4 and a picture of 128 by 128.
 */
#include "framework/core/profile/FacebookExtension.hpp"

#include "framework/core/profile/profile_fields.hpp"

namespace Ostra {

void FacebookExtension::Read(const Json::JsonObject& json) {
    AppProfileExtension::Read(json);
    ReadField(json, "AppId", AppId);
    ReadField(json, "AppName", AppName);
    ReadField(json, "ReadPermissions", ReadPermissions);
    ReadField(json, "PublishPermissions", PublishPermissions);
    ReadField(json, "DefaultUserPictureSize", DefaultUserPictureSize);
    ReadField(json, "LeadersTableSize", LeadersTableSize);
}

}  // namespace Ostra
