/*
 * Builds a user record from a JSON object and gives records their score order and their identity.
 */
#include "services/social/FBUserData.hpp"

#include "framework/data/JsonNode.hpp"
#include "framework/data/JsonValue.hpp"

namespace Social {
namespace {

std::optional<std::string> StringMember(const Ostra::Json::JsonNode& node, const char* key) {
    const Ostra::Json::JsonNodePtr member = node.OptNode(key);
    // A member of another type counts as absent: a numeric id gives nullopt, not text.
    if (member && member->NodeType() == Ostra::Json::JsonNodeType::String) {
        return member->As<Ostra::Json::JsonText>();
    }
    return std::nullopt;
}

}  // namespace

FBUserData::FBUserData(const Ostra::Json::JsonNode& node)
    : Identifier(StringMember(node, "id")), Name(StringMember(node, "name")) {}

int FBUserData::CompareTo(const FBUserData& other) const {
    // Compared rather than subtracted, as the difference of two int32 scores can overflow.
    if (Score > other.Score) {
        return -1;
    }
    return Score < other.Score ? 1 : 0;
}

bool SameUser(const FBUserData* a, const FBUserData* b) {
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    // Two present records that both lack an identifier also count as the same user.
    return a->Identifier == b->Identifier;
}

}  // namespace Social
