#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tools {

// The words of the sound recipe sources (SoundRecipe): splitting, numbers with their ranges,
// brace choices in paths. Every error is a RecipeError, which the parser prefixes with the
// source and line.
class RecipeError {
public:
    explicit RecipeError(std::string message) : message(std::move(message)) {}
    std::string message;
};

std::vector<std::string> Split(std::string_view text, char separator);

// The line's words, separated by blanks.
std::vector<std::string> Words(std::string_view line);

// "key=value" split at the first '='; raises when the word has no key.
std::pair<std::string, std::string> KeyValue(const std::string& word);

// The number `text`, which must lie within [low, high]; `key` names it in errors.
float Number(const std::string& key, std::string_view text, float low, float high);

// "a{1,2}b{x,y}" gives a1bx, a1by, a2bx, a2by.
std::vector<std::string> ExpandBraces(const std::string& path);

}  // namespace tools
