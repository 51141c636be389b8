/*
 * Moves single JSON values into profile fields, one overload per field type. The overloads touch a
 * field only once a usable value is found, which is what keeps the defaults set in the profile
 * classes.
 */
#include "framework/core/profile/profile_fields.hpp"

#include "framework/data/JsonArray.hpp"
#include "framework/data/JsonObject.hpp"

namespace Ostra {

namespace {

template <class T>
void ReadScalar(const Json::JsonObject& json, std::string_view key, T& field) {
    // Reads into a temporary, so a failed TryGet cannot disturb the field.
    T value{};
    if (json.TryGet<T>(key, value)) {
        field = value;
    }
}

}  // namespace

void ReadField(const Json::JsonObject& json, std::string_view key, std::string& field) {
    Json::JsonText value;
    // JsonText can itself be null, so a successful read is not enough; it must hold text before it
    // is dereferenced.
    if (json.TryGet<Json::JsonText>(key, value) && value) {
        field = *value;
    }
}

void ReadField(const Json::JsonObject& json, std::string_view key, bool& field) { ReadScalar(json, key, field); }

void ReadField(const Json::JsonObject& json, std::string_view key, std::int32_t& field) {
    ReadScalar(json, key, field);
}

void ReadField(const Json::JsonObject& json, std::string_view key, std::uint32_t& field) {
    ReadScalar(json, key, field);
}

void ReadField(const Json::JsonObject& json, std::string_view key, std::int64_t& field) {
    ReadScalar(json, key, field);
}

void ReadField(const Json::JsonObject& json, std::string_view key, std::vector<std::string>& field) {
    const Json::JsonArrayPtr array = json.OptArray(key);
    if (!array) {
        return;
    }
    // Cleared only once the array is known to exist: a missing key keeps the old list, while an
    // empty array empties it.
    field.clear();
    for (const Json::JsonNodePtr& element : *array) {
        Json::JsonText text;
        // The type is tested before the conversion, so numbers are skipped, not turned into text:
        // ["a", 5, null, "b"] gives "a" and "b".
        if (element && element->NodeType() == Json::JsonNodeType::String && (text = element->To<Json::JsonText>())) {
            field.push_back(*text);
        }
    }
}

void ReadField(const Json::JsonObject& json, std::string_view key, platform::Vector2& field) {
    const Json::JsonObjectPtr size = json.OptObject(key);
    if (size) {
        // Each coordinate is read on its own: {"x": 64} over 128 by 128 gives 64 by 128.
        ReadScalar(*size, "x", field.x);
        ReadScalar(*size, "y", field.y);
    }
}

}  // namespace Ostra
