#include "tools/SoundRecipe.hpp"

#include "platform/io/errors.hpp"

#include <charconv>
#include <set>
#include <sstream>
#include <utility>

namespace tools {
namespace {

class LineError {
public:
    explicit LineError(std::string message) : message(std::move(message)) {}
    std::string message;
};

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (std::size_t end; (end = text.find(separator, begin)) != std::string_view::npos; begin = end + 1) {
        parts.emplace_back(text.substr(begin, end - begin));
    }
    parts.emplace_back(text.substr(begin));
    return parts;
}

// "a{1,2}b{x,y}" gives a1bx, a1by, a2bx, a2by.
std::vector<std::string> ExpandBraces(const std::string& path) {
    const std::size_t open = path.find('{');
    if (open == std::string::npos) {
        if (path.find('}') != std::string::npos) {
            throw LineError("'}' without '{' in the path " + path);
        }
        return {path};
    }
    const std::size_t close = path.find('}', open);
    if (close == std::string::npos || path.find('{', open + 1) < close) {
        throw LineError("unclosed '{' in the path " + path);
    }
    std::vector<std::string> paths;
    const std::vector<std::string> rest = ExpandBraces(path.substr(close + 1));
    for (const std::string& choice : Split(std::string_view(path).substr(open + 1, close - open - 1), ',')) {
        if (choice.empty()) {
            throw LineError("an empty choice in the path " + path);
        }
        for (const std::string& tail : rest) {
            paths.push_back(path.substr(0, open) + choice + tail);
        }
    }
    return paths;
}

float Number(const std::string& key, std::string_view text, float low, float high) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw LineError(key + ": '" + std::string(text) + "' is not a number");
    }
    if (!(value >= low && value <= high)) {
        std::ostringstream range;
        range << key << ": " << value << " is outside " << low << " to " << high;
        throw LineError(range.str());
    }
    return value;
}

SoundRecipe::Wave ParseWave(const std::string& text) {
    static const std::pair<const char*, SoundRecipe::Wave> waves[] = {
        {"sine", SoundRecipe::Wave::Sine},         {"square", SoundRecipe::Wave::Square},
        {"triangle", SoundRecipe::Wave::Triangle}, {"saw", SoundRecipe::Wave::Saw},
        {"noise", SoundRecipe::Wave::Noise},
    };
    for (const auto& [name, wave] : waves) {
        if (text == name) {
            return wave;
        }
    }
    throw LineError("wave: unknown wave '" + text + "'");
}

constexpr float MaxPitch = 11000.0f;  // under half the synthesiser's sample rate

void Apply(SoundRecipe& recipe, const std::string& key, const std::string& value, bool& pitched,
           bool& noted) {
    if (key == "wave") {
        recipe.wave = ParseWave(value);
    } else if (key == "freq") {
        recipe.notes = {Number(key, value, 20.0f, MaxPitch)};
        pitched = true;
    } else if (key == "to") {
        recipe.to = Number(key, value, 20.0f, MaxPitch);
        pitched = true;
    } else if (key == "notes") {
        recipe.notes.clear();
        for (const std::string& note : Split(value, ',')) {
            recipe.notes.push_back(Number(key, note, 20.0f, MaxPitch));
        }
        noted = true;
    } else if (key == "seconds") {
        recipe.seconds = Number(key, value, 0.001f, 30.0f);
    } else if (key == "attack") {
        recipe.attack = Number(key, value, 0.0f, 30.0f);
    } else if (key == "release") {
        recipe.release = Number(key, value, 0.0f, 30.0f);
    } else if (key == "gain") {
        recipe.gain = Number(key, value, 0.0f, 1.0f);
    } else if (key == "noise") {
        recipe.noise = Number(key, value, 0.0f, 1.0f);
    } else if (key == "lowpass") {
        recipe.lowpass = Number(key, value, 20.0f, MaxPitch);
    } else {
        throw LineError("unknown setting '" + key + "'");
    }
}

std::vector<SoundRecipe> ParseLine(const std::string& line) {
    std::istringstream words(line);
    std::string path;
    words >> path;
    SoundRecipe recipe;
    bool pitched = false;
    bool noted = false;
    std::set<std::string> seen;
    for (std::string word; words >> word;) {
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos || equals == 0) {
            throw LineError("'" + word + "' is not key=value");
        }
        const std::string key = word.substr(0, equals);
        if (!seen.insert(key).second) {
            throw LineError("setting '" + key + "' given twice");
        }
        Apply(recipe, key, word.substr(equals + 1), pitched, noted);
    }
    if (pitched && noted) {
        throw LineError("notes cannot be combined with freq or to");
    }
    std::vector<SoundRecipe> recipes;
    for (std::string& expanded : ExpandBraces(path)) {
        recipe.path = std::move(expanded);
        recipes.push_back(recipe);
    }
    return recipes;
}

}  // namespace

std::vector<SoundRecipe> SoundRecipe::Parse(std::string_view text, std::string_view source) {
    std::vector<SoundRecipe> recipes;
    std::set<std::string> paths;
    int lineNumber = 0;
    for (std::string& line : Split(text, '\n')) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.find_first_not_of(" \t") == std::string::npos ||
            line[line.find_first_not_of(" \t")] == '#') {
            continue;
        }
        try {
            for (SoundRecipe& recipe : ParseLine(line)) {
                if (!paths.insert(recipe.path).second) {
                    throw LineError("the sound " + recipe.path + " is made twice");
                }
                recipes.push_back(std::move(recipe));
            }
        } catch (const LineError& error) {
            throw platform::FormatError(std::string(source) + ":" + std::to_string(lineNumber) + ": " +
                                        error.message);
        }
    }
    return recipes;
}

}  // namespace tools
