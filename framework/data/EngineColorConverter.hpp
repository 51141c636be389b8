#pragma once

#include "platform/io/errors.hpp"
#include "platform/engine/Color.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace Ostra::Serializers::JsonConverters {

// The JSON form of the engine's colour: an object with the single-precision members "r",
// "g", "b", "a", written in that order. Reading ignores other members; a missing or null
// member (or a value that is not an object at all) raises ArgumentNullError naming the
// member, a member that is not a number nlohmann-json's type error.
struct EngineColorConverter {
    template <typename Json>
    static void WriteJson(Json& json, const platform::Color& color) {
        json = Json::object();
        json["r"] = color.r;
        json["g"] = color.g;
        json["b"] = color.b;
        json["a"] = color.a;
    }

    template <typename Json>
    static platform::Color ReadJson(const Json& json) {
        return platform::Color(Component(json, "r"), Component(json, "g"), Component(json, "b"), Component(json, "a"));
    }

private:
    template <typename Json>
    static float Component(const Json& json, const char* name) {
        const auto member = json.find(name);
        if (member == json.end() || member->is_null()) {
            throw platform::ArgumentNullError(name);
        }
        return member->template get<float>();
    }
};

}  // namespace Ostra::Serializers::JsonConverters

// Makes every stored class with a colour member write it in the converter's form.
template <>
struct nlohmann::adl_serializer<platform::Color> {
    template <typename Json>
    static void to_json(Json& json, const platform::Color& color) {
        Ostra::Serializers::JsonConverters::EngineColorConverter::WriteJson(json, color);
    }
    template <typename Json>
    static void from_json(const Json& json, platform::Color& color) {
        color = Ostra::Serializers::JsonConverters::EngineColorConverter::ReadJson(json);
    }
};
