/*
 * Cuts recipe text into parts, words, key=value pairs, checked numbers and lists of paths. The
 * functions share no state; ExpandBraces calls itself for the text behind a brace group and uses
 * Split for the choices inside it. Split and Words accept any text, while the others raise
 * RecipeError on malformed input.
 */
#include "tools/recipe_words.hpp"

#include <charconv>
#include <sstream>

namespace tools {

// Empty parts are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty part.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (std::size_t end; (end = text.find(separator, begin)) != std::string_view::npos; begin = end + 1) {
        parts.emplace_back(text.substr(begin, end - begin));
    }
    parts.emplace_back(text.substr(begin));
    return parts;
}

std::vector<std::string> Words(std::string_view line) {
    std::istringstream stream{std::string(line)};
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(std::move(word));
    }
    return words;
}

std::pair<std::string, std::string> KeyValue(const std::string& word) {
    const std::size_t equals = word.find('=');
    // An empty value passes, and later '=' signs stay in it: "a=b=c" gives "a" and "b=c".
    if (equals == std::string::npos || equals == 0) {
        throw RecipeError("'" + word + "' is not key=value");
    }
    return {word.substr(0, equals), word.substr(equals + 1)};
}

float Number(const std::string& key, std::string_view text, float low, float high) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing text such as "3s", which from_chars would otherwise read as 3.
    if (error != std::errc() || end != text.data() + text.size()) {
        throw RecipeError(key + ": '" + std::string(text) + "' is not a number");
    }
    // Negated so that NaN, for which both comparisons are false, is refused too.
    if (!(value >= low && value <= high)) {
        std::ostringstream range;
        range << key << ": " << value << " is outside " << low << " to " << high;
        throw RecipeError(range.str());
    }
    return value;
}

std::vector<std::string> ExpandBraces(const std::string& path) {
    const std::size_t open = path.find('{');
    if (open == std::string::npos) {
        if (path.find('}') != std::string::npos) {
            throw RecipeError("'}' without '{' in the path " + path);
        }
        return {path};
    }
    const std::size_t close = path.find('}', open);
    // Groups cannot nest: in "{a{b}}" the second '{' comes before the first '}'. With no second
    // '{' the search gives npos, which is not below `close`.
    if (close == std::string::npos || path.find('{', open + 1) < close) {
        throw RecipeError("unclosed '{' in the path " + path);
    }
    std::vector<std::string> paths;
    // A rest without braces comes back as itself, even when empty, so there is at least one tail
    // for each choice.
    const std::vector<std::string> rest = ExpandBraces(path.substr(close + 1));
    for (const std::string& choice : Split(std::string_view(path).substr(open + 1, close - open - 1), ',')) {
        if (choice.empty()) {
            throw RecipeError("an empty choice in the path " + path);
        }
        for (const std::string& tail : rest) {
            paths.push_back(path.substr(0, open) + choice + tail);
        }
    }
    return paths;
}

}  // namespace tools
