#pragma once

// Reading the application profile's fields from its JSON asset. Each overload leaves the
// field as it is when the key is missing, null or of a type that does not convert, so that
// every field keeps its default unless the asset sets it.

#include "platform/engine/Vector2.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Ostra::Json {
class JsonObject;
}

namespace Ostra {

void ReadField(const Json::JsonObject& json, std::string_view key, std::string& field);
void ReadField(const Json::JsonObject& json, std::string_view key, bool& field);
void ReadField(const Json::JsonObject& json, std::string_view key, std::int32_t& field);
void ReadField(const Json::JsonObject& json, std::string_view key, std::uint32_t& field);
void ReadField(const Json::JsonObject& json, std::string_view key, std::int64_t& field);
// An array of strings; an element that is not text is left out.
void ReadField(const Json::JsonObject& json, std::string_view key, std::vector<std::string>& field);
// An object {"x": width, "y": height}.
void ReadField(const Json::JsonObject& json, std::string_view key, platform::Vector2& field);

}  // namespace Ostra
