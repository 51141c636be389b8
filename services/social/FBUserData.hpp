#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Ostra::Json {
class JsonNode;
}
namespace platform {
class Texture;
}

namespace Social {

// A social-network user: equal by identifier (ordinal), ordered by score, highest first.
// Records are shared (the friends' table holds the player's very record), so they travel as
// FBUserDataPtr; "absent" is a null pointer.
class FBUserData {
public:
    FBUserData() = default;
    // "id" and "name" strings of the node, each empty when absent; score 0.
    explicit FBUserData(const Ostra::Json::JsonNode& node);

    // -1 when this score is higher, 1 when lower, 0 when equal.
    int CompareTo(const FBUserData& other) const;

    std::optional<std::string> Identifier = std::string("user");
    std::optional<std::string> Name = std::string("Player");
    std::int32_t Score = 0;
    std::shared_ptr<platform::Texture> Picture;
};

using FBUserDataPtr = std::shared_ptr<FBUserData>;

// Two absent records are equal, an absent and a present one are not, present ones compare
// their identifiers.
bool SameUser(const FBUserData* a, const FBUserData* b);

}  // namespace Social
