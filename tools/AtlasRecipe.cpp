/*
 * Turns the text of an atlas recipe into sprites, one line at a time, and collects problems as
 * messages so that one run reports them for many lines. ParseAtlasRecipe cuts out a line and has
 * Words split it; a sprite line then fills a local SpriteRecipe through ApplyKey, and a part line
 * goes to ParsePart, which adds to the last sprite in the list. The small parsers answer an empty
 * optional on bad text, while ApplyKey and ParsePart answer a message that is empty on success.
 * The line number is put in front by ParseAtlasRecipe alone.
 */
#include "tools/AtlasRecipe.hpp"

#include <charconv>
#include <map>
#include <optional>
#include <set>

namespace tools {

namespace {

using platform::Color32;

// The whole text as a number of type T, or none.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    // from_chars skips no leading spaces and takes no '+'. It stops at the first character that
    // does not fit, so the end has to be compared too: "12px" reads 12 and stops at 'p', which
    // makes it no number. Empty text and values too large for T set ec.
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Reads #RRGGBB or #RRGGBBAA; the sizes 7 and 9 count the '#'.
std::optional<Color32> ParseColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) {
        return std::nullopt;
    }
    if (text[0] != '#') {
        return std::nullopt;
    }
    // Alpha starts at 255, so a colour of six digits is opaque.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    // Digit pair i starts at 1 + 2 * i: with 7 characters the loop runs for i = 0, 1 and 2, with 9
    // also for 3, the alpha.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned value = 0;
        const char* first = text.data() + 1 + i * 2;
        const auto [end, ec] = std::from_chars(first, first + 2, value, 16);
        // A pair such as "1G" reads one digit without an error, and only the end pointer shows
        // that the second was not taken.
        if (ec != std::errc() || end != first + 2) {
            return std::nullopt;
        }
        channels[i] = static_cast<std::uint8_t>(value);
    }
    return Color32{channels[0], channels[1], channels[2], channels[3]};
}

// Gives one part more than there are separators, empty ones included: "1,2," has three parts and
// an empty text has one. The parts are views into `text`, which has to outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// Answers exactly `count` numbers or none at all, so callers may index the result without checking
// its size.
std::optional<std::vector<float>> ParseFloats(std::string_view text, std::size_t count) {
    const auto parts = Split(text, ',');
    if (parts.size() != count) {
        return std::nullopt;
    }
    std::vector<float> values;
    for (const auto part : parts) {
        const auto value = ParseNumber<float>(part);
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
    }
    return values;
}

// Splits a line into words; a double-quoted part (after "key=") stays one word.
std::vector<std::string> Words(std::string_view line, std::string& error) {
    std::vector<std::string> words;
    std::string current;
    bool quoted = false;
    bool any = false;
    for (const char c : line) {
        if (c == '"') {
            // Quotes are dropped from the word and only switch the meaning of blanks: label="GO
            // ON" becomes the single word label=GO ON. Setting `any` lets a bare "" count as an
            // empty word.
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (any) {
                words.push_back(current);
            }
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    // The words are still returned along with the error; the caller decides whether it matters.
    if (quoted) {
        error = "unclosed quote";
    }
    if (any) {
        words.push_back(current);
    }
    return words;
}

const std::map<std::string, SpriteRecipe::Shape, std::less<>> Shapes{
    {"rect", SpriteRecipe::Shape::Rect},       {"rounded", SpriteRecipe::Shape::Rounded},
    {"ellipse", SpriteRecipe::Shape::Ellipse}, {"triangle", SpriteRecipe::Shape::Triangle},
    {"diamond", SpriteRecipe::Shape::Diamond}, {"frame", SpriteRecipe::Shape::Frame},
};

// Applies one key=value; answers what is wrong, or empty.
std::string ApplyKey(SpriteRecipe& sprite, std::string_view key, std::string_view value) {
    if (key == "fill" || key == "edge" || key == "ink") {
        const auto color = ParseColor(value);
        if (!color) {
            return "bad colour '" + std::string(value) + "'";
        }
        (key == "fill" ? sprite.fill : key == "edge" ? sprite.edge : sprite.ink) = *color;
    } else if (key == "edgeWidth" || key == "radius") {
        const auto number = ParseNumber<int>(value);
        if (!number || *number < 0) {
            return "bad " + std::string(key) + " '" + std::string(value) + "'";
        }
        (key == "radius" ? sprite.radius : sprite.edgeWidth) = *number;
    } else if (key == "label") {
        sprite.label = std::string(value);
    } else if (key == "pivot") {
        const auto values = ParseFloats(value, 2);
        if (!values) {
            return "bad pivot '" + std::string(value) + "'";
        }
        sprite.layout.pivot = {(*values)[0], (*values)[1]};
    } else if (key == "border") {
        const auto values = ParseFloats(value, 4);
        if (!values) {
            return "bad border '" + std::string(value) + "'";
        }
        // The order in the text is left, bottom, right, top.
        sprite.layout.borderLeft = (*values)[0];
        sprite.layout.borderBottom = (*values)[1];
        sprite.layout.borderRight = (*values)[2];
        sprite.layout.borderTop = (*values)[3];
    } else if (key == "attach") {
        const auto parts = Split(value, ':');
        // The size is tested first because parts[1] and parts[2] exist only when there are exactly
        // three parts. For "hand:3:-4" they give x = 3 and y = -4.
        const auto x = parts.size() == 3 ? ParseNumber<float>(parts[1]) : std::nullopt;
        const auto y = parts.size() == 3 ? ParseNumber<float>(parts[2]) : std::nullopt;
        if (!x || !y || parts[0].empty()) {
            return "bad attach point '" + std::string(value) + "'";
        }
        sprite.layout.attachPoints.push_back({std::string(parts[0]), {*x, *y, 0.0f}, 0.0f});
    } else {
        return "unknown key '" + std::string(key) + "'";
    }
    return {};
}

// Reads "part SHAPE X,Y,W,H key=value ..." into a new part of `sprite`; answers what is
// wrong, or empty (the sprite is then unchanged).
std::string ParsePart(const std::vector<std::string>& words, SpriteRecipe& sprite) {
    if (words.size() < 3) {
        return "expected 'part SHAPE X,Y,W,H ...'";
    }
    const auto shape = Shapes.find(words[1]);
    if (shape == Shapes.end()) {
        return "unknown shape '" + words[1] + "'";
    }
    const auto box = Split(words[2], ',');
    std::vector<int> numbers;
    for (const auto& value : box) {
        // A value that is no number is left out, so the count falls short of four and the check
        // below rejects the box.
        if (const auto number = ParseNumber<int>(value)) {
            numbers.push_back(*number);
        }
    }
    // Both counts matter: "1,2,3,4,z" gives four numbers but five parts. X and Y may be negative;
    // the width and height must be above zero.
    if (box.size() != 4 || numbers.size() != 4 || numbers[2] <= 0 || numbers[3] <= 0) {
        return "bad box '" + words[2] + "'";
    }
    // The drawing keys are read as a sprite's would be, on a scratch sprite.
    SpriteRecipe drawing;
    drawing.shape = shape->second;
    bool flipped = false;
    for (std::size_t i = 3; i < words.size(); ++i) {
        // Only the first '=' divides key from value, so a value may contain more of them.
        const std::size_t equals = words[i].find('=');
        if (equals == std::string::npos) {
            return "expected key=value, not '" + words[i] + "'";
        }
        const std::string_view key = std::string_view(words[i]).substr(0, equals);
        const std::string_view value = std::string_view(words[i]).substr(equals + 1);
        if (key == "flip") {
            if (value != "0" && value != "1") {
                return "bad flip '" + std::string(value) + "'";
            }
            flipped = value == "1";
            continue;
        }
        // ApplyKey would also accept label, ink, pivot, border and attach, which a part has no
        // field for, so they are refused before the call.
        if (key != "fill" && key != "edge" && key != "edgeWidth" && key != "radius") {
            return "unknown part key '" + std::string(key) + "'";
        }
        if (std::string problem = ApplyKey(drawing, key, value); !problem.empty()) {
            return problem;
        }
    }
    // Added only after the last key was accepted. The values follow the order of the fields in
    // SpriteRecipe::Part, so a field inserted there has to be inserted here as well.
    sprite.parts.push_back({drawing.shape, numbers[0], numbers[1], numbers[2], numbers[3], drawing.fill, drawing.edge,
                            drawing.edgeWidth, drawing.radius, flipped});
    return {};
}

}  // namespace

AtlasRecipe ParseAtlasRecipe(std::string_view text, std::vector<std::string>& errors) {
    AtlasRecipe recipe;
    std::set<std::string, std::less<>> names;
    int lineNumber = 0;
    // With <= the piece after the last line break is read too. For "a\n" that is an empty second
    // line, which is skipped; `start` then passes the size and the loop ends.
    for (std::size_t start = 0; start <= text.size();) {
        ++lineNumber;
        const std::size_t found = text.find('\n', start);
        const std::size_t end = found == std::string_view::npos ? text.size() : found;
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Files with CRLF line ends leave a '\r' that would otherwise stick to the last word.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        std::string error;
        const std::vector<std::string> words = Words(line, error);
        // Tested before the quote error, so a comment may contain a single quote mark.
        if (words.empty() || words[0].starts_with("#")) {
            continue;
        }
        if (!error.empty()) {
            errors.push_back(where + error);
            continue;
        }
        if (words[0] == "part") {
            const std::string problem = recipe.sprites.empty() ? "a part needs a sprite above it"
                                                               : ParsePart(words, recipe.sprites.back());
            if (!problem.empty()) {
                errors.push_back(where + problem);
            }
            continue;
        }
        if (words[0] != "sprite" || words.size() < 4) {
            errors.push_back(where + "expected 'sprite NAME WIDTHxHEIGHT SHAPE ...'");
            continue;
        }
        SpriteRecipe sprite;
        sprite.name = words[1];
        const auto size = Split(words[2], 'x');
        const auto w = size.size() == 2 ? ParseNumber<int>(size[0]) : std::nullopt;
        const auto h = size.size() == 2 ? ParseNumber<int>(size[1]) : std::nullopt;
        // Each side has to be from 1 to 2048 pixels; the optionals are tested first, since the
        // comparisons read their values.
        if (!w || !h || *w <= 0 || *h <= 0 || *w > 2048 || *h > 2048) {
            errors.push_back(where + "bad size '" + words[2] + "'");
            continue;
        }
        sprite.width = *w;
        sprite.height = *h;
        const auto shape = Shapes.find(words[3]);
        if (shape == Shapes.end()) {
            errors.push_back(where + "unknown shape '" + words[3] + "'");
            continue;
        }
        sprite.shape = shape->second;
        bool good = true;
        // Stops at the first bad key, so a sprite line adds at most one message.
        for (std::size_t i = 4; i < words.size() && good; ++i) {
            const std::size_t equals = words[i].find('=');
            const std::string problem = equals == std::string::npos
                                            ? "expected key=value, not '" + words[i] + "'"
                                            : ApplyKey(sprite, std::string_view(words[i]).substr(0, equals),
                                                       std::string_view(words[i]).substr(equals + 1));
            if (!problem.empty()) {
                errors.push_back(where + problem);
                good = false;
            }
        }
        if (!good) {
            continue;
        }
        // The name is taken only once the rest of the line is good, so a rejected line does not
        // block a later one with the same name.
        if (!names.insert(sprite.name).second) {
            errors.push_back(where + "sprite '" + sprite.name + "' is listed twice");
            continue;
        }
        sprite.layout.name = sprite.name;
        recipe.sprites.push_back(std::move(sprite));
    }
    return recipe;
}

}  // namespace tools
