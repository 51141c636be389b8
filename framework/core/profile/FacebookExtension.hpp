#pragma once

#include "framework/core/profile/AppProfileExtension.hpp"
#include "platform/engine/Vector2.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace Ostra {

// The social-network plug-in's settings. Always enabled when supported; the application
// delegate fills the permissions, the picture size and the table size before the start.
class FacebookExtension final : public AppProfileExtension {
public:
    void Read(const Json::JsonObject& json) override;

    std::string AppId;
    std::string AppName;
    std::vector<std::string> ReadPermissions;
    std::vector<std::string> PublishPermissions;
    // Pixels.
    platform::Vector2 DefaultUserPictureSize{128.0f, 128.0f};
    std::int32_t LeadersTableSize = 4;
};

}  // namespace Ostra
