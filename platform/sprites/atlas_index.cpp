#include "platform/sprites/atlas_index.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace platform {

namespace {

using nlohmann::json;

// A number as a float, saturated at the float range (a double beyond it has no float).
float ToFloat(const json& number) {
    constexpr double largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(number.get<double>(), -largest, largest));
}

float Fraction(const json& array, std::size_t i, float fallback) {
    return array.is_array() && i < array.size() && array[i].is_number() ? ToFloat(array[i]) : fallback;
}

float Real(const json& object, const char* key, float fallback) {
    const auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    if (!it->is_number()) {
        throw json::type_error::create(302, std::string("'") + key + "' is not a number", &*it);
    }
    return ToFloat(*it);
}

// A cell coordinate in texels. A number that is not a whole one from 0 to the int range
// reads as -1, which puts the cell off its page, so the sprite is dropped with an error
// rather than overflowing the page arithmetic.
int Texels(const json& entry, const char* key) {
    const json& value = entry.at(key);
    if (!value.is_number()) {
        throw json::type_error::create(302, std::string("'") + key + "' is not a number", &value);
    }
    if (!value.is_number_integer()) {
        return -1;
    }
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= std::numeric_limits<int>::max() ? value.get<int>() : -1;
    }
    const std::int64_t texels = value.get<std::int64_t>();
    return texels >= 0 && texels <= std::numeric_limits<int>::max() ? static_cast<int>(texels) : -1;
}

// The margins cut off the cell, "trim": [left, top, right, bottom] in texels. Margins that
// are not whole texels, or that would take the painted cell past the int range, put the cell
// off its page as a bad coordinate does.
void ReadTrim(const json& entry, SpriteDefinition& sprite) {
    const auto it = entry.find("trim");
    if (it == entry.end()) {
        return;
    }
    if (!it->is_array() || it->size() != 4) {
        throw json::type_error::create(302, "'trim' is not four numbers", &*it);
    }
    const json margins{{"left", (*it)[0]}, {"top", (*it)[1]}, {"right", (*it)[2]}, {"bottom", (*it)[3]}};
    const int left = Texels(margins, "left");
    const int top = Texels(margins, "top");
    const int right = Texels(margins, "right");
    const int bottom = Texels(margins, "bottom");
    constexpr std::int64_t most = std::numeric_limits<int>::max();
    const RectInt& c = sprite.cell;
    if (left < 0 || top < 0 || right < 0 || bottom < 0 || std::int64_t{c.width} + left + right > most ||
        std::int64_t{c.height} + top + bottom > most) {
        sprite.cell = {-1, -1, -1, -1};
        return;
    }
    sprite.trimLeft = left;
    sprite.trimTop = top;
    sprite.trimRight = right;
    sprite.trimBottom = bottom;
}

SpriteDefinition ReadSprite(const json& entry) {
    SpriteDefinition sprite;
    sprite.name = entry.at("name").get<std::string>();
    sprite.cell = {Texels(entry, "x"), Texels(entry, "y"), Texels(entry, "w"), Texels(entry, "h")};
    ReadTrim(entry, sprite);
    const RectInt painted = sprite.PaintedCell();
    sprite.size = {static_cast<float>(painted.width), static_cast<float>(painted.height)};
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
             {Real(point, "x", 0.0f), Real(point, "y", 0.0f), Real(point, "z", 0.0f)},
             Real(point, "angle", 0.0f)});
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
        if (sprite.Trimmed()) {
            entry["trim"] = {sprite.trimLeft, sprite.trimTop, sprite.trimRight, sprite.trimBottom};
        }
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
