#include "platform/sprites/atlas_index.hpp"

#include <nlohmann/json.hpp>

namespace platform {

namespace {

using nlohmann::json;

float Fraction(const json& array, std::size_t i, float fallback) {
    return array.is_array() && i < array.size() && array[i].is_number() ? array[i].get<float>() : fallback;
}

SpriteDefinition ReadSprite(const json& entry) {
    SpriteDefinition sprite;
    sprite.name = entry.at("name").get<std::string>();
    sprite.cell = {entry.at("x").get<int>(), entry.at("y").get<int>(), entry.at("w").get<int>(),
                   entry.at("h").get<int>()};
    sprite.size = {static_cast<float>(sprite.cell.width), static_cast<float>(sprite.cell.height)};
    const json pivot = entry.value("pivot", json::array());
    sprite.pivot = {Fraction(pivot, 0, 0.5f), Fraction(pivot, 1, 0.5f)};
    const json border = entry.value("border", json::array());
    sprite.borderLeft = Fraction(border, 0, 0.0f);
    sprite.borderBottom = Fraction(border, 1, 0.0f);
    sprite.borderRight = Fraction(border, 2, 0.0f);
    sprite.borderTop = Fraction(border, 3, 0.0f);
    for (const json& point : entry.value("attach", json::array())) {
        sprite.attachPoints.push_back(
            {point.at("name").get<std::string>(),
             {point.value("x", 0.0f), point.value("y", 0.0f), point.value("z", 0.0f)},
             point.value("angle", 0.0f)});
    }
    return sprite;
}

}  // namespace

std::optional<AtlasIndex> ParseAtlasIndex(std::string_view text, std::string& error) {
    try {
        const json root = json::parse(text);
        AtlasIndex index;
        index.page = root.at("page").get<std::string>();
        for (const json& entry : root.at("sprites")) {
            index.sprites.push_back(ReadSprite(entry));
        }
        return index;
    } catch (const json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::string WriteAtlasIndex(const AtlasIndex& index) {
    json sprites = json::array();
    for (const SpriteDefinition& sprite : index.sprites) {
        json entry{{"name", sprite.name},     {"x", sprite.cell.x},
                   {"y", sprite.cell.y},      {"w", sprite.cell.width},
                   {"h", sprite.cell.height}, {"pivot", {sprite.pivot.x, sprite.pivot.y}}};
        if (sprite.borderLeft != 0.0f || sprite.borderBottom != 0.0f || sprite.borderRight != 0.0f ||
            sprite.borderTop != 0.0f) {
            entry["border"] = {sprite.borderLeft, sprite.borderBottom, sprite.borderRight, sprite.borderTop};
        }
        if (!sprite.attachPoints.empty()) {
            json points = json::array();
            for (const SpriteAttachPoint& point : sprite.attachPoints) {
                points.push_back({{"name", point.name},
                                  {"x", point.position.x},
                                  {"y", point.position.y},
                                  {"z", point.position.z},
                                  {"angle", point.angle}});
            }
            entry["attach"] = points;
        }
        sprites.push_back(entry);
    }
    return json{{"page", index.page}, {"sprites", sprites}}.dump(1);
}

}  // namespace platform
