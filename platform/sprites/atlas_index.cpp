/*
 * Reads an atlas index from JSON into sprite definitions and writes it back. Reading goes through
 * a forward-only cursor: ParseAtlasIndex walks the top object, ReadSprite each sprite, and the
 * small readers below it single values. Members may come in any order, so required ones are
 * checked after their object ends, and unknown ones are skipped. Structural mistakes surface as a
 * FormatError that ParseAtlasIndex turns into its error text, while bad cell numbers only mark the
 * one sprite with an off-page cell. Writing builds a JSON tree and leaves out members that hold
 * their defaults.
 */
#include "platform/sprites/atlas_index.hpp"

#include "platform/sprites/JsonCursor.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace platform {

namespace {

// A number as a float, saturated at the float range (a double beyond it has no float).
float ToFloat(double number) {
    constexpr double largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(number, -largest, largest));
}

// A cell coordinate in texels. A number that is not a whole one from 0 to the int range
// reads as -1, which puts the cell off its page, so the sprite is dropped with an error
// rather than overflowing the page arithmetic.
int Texels(JsonCursor& in, const char* key) {
    if (in.Peek() != JsonCursor::Kind::Number) {
        in.Fail(std::string("'") + key + "' is not a number");
    }
    const JsonCursor::Number number = in.ReadNumber();
    return number.fitsWhole && number.whole >= 0 && number.whole <= std::numeric_limits<int>::max()
               ? static_cast<int>(number.whole)
               : -1;
}

// Stricter than Fractions: a value that is not a number fails the index instead of keeping a
// default.
float Real(JsonCursor& in, const char* key) {
    if (in.Peek() != JsonCursor::Kind::Number) {
        in.Fail(std::string("'") + key + "' is not a number");
    }
    return ToFloat(in.ReadNumber().value);
}

// Up to `count` fractions from an array, each left at its fallback where the array has no
// number; anything but an array leaves them all.
template <std::size_t N>
void Fractions(JsonCursor& in, const std::array<float*, N>& into) {
    if (in.Peek() != JsonCursor::Kind::Array) {
        in.Skip();
        return;
    }
    in.BeginArray();
    for (std::size_t i = 0; in.NextItem(); ++i) {
        // The position counts skipped items too, so ["a", 0.3] read into a pivot leaves x at its
        // fallback and sets y to 0.3. Items past the last target are skipped to bring the cursor
        // to the array's end.
        if (i < N && in.Peek() == JsonCursor::Kind::Number) {
            *into[i] = ToFloat(in.ReadNumber().value);
        } else {
            in.Skip();
        }
    }
}

// The margins cut off the cell, "trim": [left, top, right, bottom] in texels.
std::array<int, 4> ReadTrim(JsonCursor& in) {
    if (in.Peek() != JsonCursor::Kind::Array) {
        in.Fail("'trim' is not four numbers");
    }
    constexpr const char* names[] = {"left", "top", "right", "bottom"};
    std::array<int, 4> margins{};
    in.BeginArray();
    std::size_t count = 0;
    for (; in.NextItem(); ++count) {
        // Tested before the write, so a fifth item fails instead of landing outside the array.
        if (count >= margins.size()) {
            in.Fail("'trim' is not four numbers");
        }
        margins[count] = Texels(in, names[count]);
    }
    if (count != margins.size()) {
        in.Fail("'trim' is not four numbers");
    }
    return margins;
}

// Margins that are not whole texels, or that would take the painted cell past the int range,
// put the cell off its page as a bad coordinate does.
void ApplyTrim(const std::array<int, 4>& margins, SpriteDefinition& sprite) {
    const auto [left, top, right, bottom] = margins;
    constexpr std::int64_t most = std::numeric_limits<int>::max();
    const RectInt& c = sprite.cell;
    // Summed in 64 bits because the int sum could itself overflow: a width of 10 with a left
    // margin of 2147483640 makes 2147483650, just past the int limit of 2147483647.
    if (left < 0 || top < 0 || right < 0 || bottom < 0 || std::int64_t{c.width} + left + right > most ||
        std::int64_t{c.height} + top + bottom > most) {
        // The margins stay at zero here, so PaintedCell can still be computed from this cell
        // without overflow.
        sprite.cell = {-1, -1, -1, -1};
        return;
    }
    sprite.trimLeft = left;
    sprite.trimTop = top;
    sprite.trimRight = right;
    sprite.trimBottom = bottom;
}

SpriteAttachPoint ReadAttachPoint(JsonCursor& in) {
    SpriteAttachPoint point;
    bool named = false;
    in.BeginObject();
    std::string key;
    while (in.NextMember(key)) {
        if (key == "name") {
            point.name = in.String();
            named = true;
        } else if (key == "x") {
            point.position.x = Real(in, "x");
        } else if (key == "y") {
            point.position.y = Real(in, "y");
        } else if (key == "z") {
            point.position.z = Real(in, "z");
        } else if (key == "angle") {
            point.angle = Real(in, "angle");
        } else {
            in.Skip();
        }
    }
    // The name is the one required member; coordinates and angle left out stay at zero.
    if (!named) {
        in.Fail("an attach point has no 'name'");
    }
    return point;
}

SpriteDefinition ReadSprite(JsonCursor& in) {
    SpriteDefinition sprite;
    sprite.pivot = {0.5f, 0.5f};
    // Optionals tell a member left out from one that is 0, which is a valid coordinate. The trim
    // is held back as well, since it may be read before the cell it applies to.
    std::optional<std::string> name;
    std::optional<int> x, y, w, h;
    std::optional<std::array<int, 4>> trim;
    in.BeginObject();
    std::string key;
    while (in.NextMember(key)) {
        if (key == "name") {
            name = in.String();
        } else if (key == "x") {
            x = Texels(in, "x");
        } else if (key == "y") {
            y = Texels(in, "y");
        } else if (key == "w") {
            w = Texels(in, "w");
        } else if (key == "h") {
            h = Texels(in, "h");
        } else if (key == "trim") {
            trim = ReadTrim(in);
        } else if (key == "pivot") {
            // Back to the default first, so when the key is repeated nothing of the earlier value
            // shows through a shorter array. The border and the attach points are reset for the
            // same reason.
            sprite.pivot = {0.5f, 0.5f};
            Fractions(in, std::array{&sprite.pivot.x, &sprite.pivot.y});
        } else if (key == "border") {
            sprite.borderLeft = sprite.borderBottom = sprite.borderRight = sprite.borderTop = 0.0f;
            Fractions(in,
                      std::array{&sprite.borderLeft, &sprite.borderBottom, &sprite.borderRight, &sprite.borderTop});
        } else if (key == "attach") {
            sprite.attachPoints.clear();
            in.BeginArray();
            while (in.NextItem()) {
                sprite.attachPoints.push_back(ReadAttachPoint(in));
            }
        } else {
            in.Skip();
        }
    }
    // Reports the first absent member in this order. The dereferences below rely on all five
    // having passed.
    for (const auto& [value, required] : {std::pair{name.has_value(), "name"}, {x.has_value(), "x"},
                                          {y.has_value(), "y"}, {w.has_value(), "w"}, {h.has_value(), "h"}}) {
        if (!value) {
            in.Fail(std::string("a sprite has no '") + required + "'");
        }
    }
    sprite.name = std::move(*name);
    sprite.cell = {*x, *y, *w, *h};
    if (trim) {
        // Needs the cell already in place, as the overflow test adds the margins to its width and
        // height.
        ApplyTrim(*trim, sprite);
    }
    // The size includes the trimmed margins: a kept cell of 56 x 63 with trim [3, 0, 5, 1] gives
    // 64 x 64.
    const RectInt painted = sprite.PaintedCell();
    sprite.size = {static_cast<float>(painted.width), static_cast<float>(painted.height)};
    return sprite;
}

}  // namespace

// The error text is written only on failure; on success it keeps whatever the caller had in it.
std::optional<AtlasIndex> ParseAtlasIndex(std::string_view text, std::string& error) {
    try {
        JsonCursor in(text);
        AtlasIndex index;
        // Flags rather than tests for emptiness, so an empty sprite list still counts as present.
        bool paged = false;
        bool listed = false;
        in.BeginObject();
        std::string key;
        while (in.NextMember(key)) {
            if (key == "page") {
                index.page = in.String();
                paged = true;
            } else if (key == "sprites") {
                // A repeated "sprites" member replaces the earlier list instead of adding to it.
                index.sprites.clear();
                in.BeginArray();
                while (in.NextItem()) {
                    index.sprites.push_back(ReadSprite(in));
                }
                listed = true;
            } else {
                in.Skip();
            }
        }
        in.End();
        if (!paged || !listed) {
            in.Fail(paged ? "the index has no 'sprites'" : "the index has no 'page'");
        }
        return index;
    } catch (const FormatError& e) {
        error = e.what();
        return std::nullopt;
    }
}

// Size and uv are not written: ParseAtlasIndex derives the size again from cell and trim, and the
// atlas sets the uv.
std::string WriteAtlasIndex(const AtlasIndex& index) {
    using nlohmann::json;
    json sprites = json::array();
    for (const SpriteDefinition& sprite : index.sprites) {
        // The JSON library makes an object of a braced list whose items are all pairs starting
        // with a string, and an array of a plain list of numbers such as the pivot.
        json entry{{"name", sprite.name},     {"x", sprite.cell.x},
                   {"y", sprite.cell.y},      {"w", sprite.cell.width},
                   {"h", sprite.cell.height}, {"pivot", {sprite.pivot.x, sprite.pivot.y}}};
        if (sprite.Trimmed()) {
            // The order must match ReadTrim: left, top, right, bottom. The border below runs left,
            // bottom, right, top, as its reader expects.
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
    // Indents by one space a level. The library throws its own exception, not a FormatError, when
    // a string is not valid UTF-8.
    return json{{"page", index.page}, {"sprites", sprites}}.dump(1);
}

}  // namespace platform
