#pragma once

#include "framework/data/IJsonFormatter.hpp"
#include "framework/data/JsonNode.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ostra::Json {

// The JSON text format. The writer gives minified text or text indented by four spaces.
// The reader is lenient: besides standard JSON it takes line and block comments, bare
// words and numbers (bare words become strings), bare keys, a comma before a closing
// bracket, and text that ends right after an opening bracket or a comma. It reads the first
// value only and ignores what follows. Malformed text raises FormatError; a key given twice
// in one object raises the object's duplicate-key ArgumentError. Text is UTF-8: \u escapes
// become UTF-8 (a surrogate pair one character, a lone surrogate U+FFFD), and every
// ill-formed sequence of the input becomes U+FFFD.
//
// One formatter serves one call at a time; JsonNode's entry points make one per call.
class JsonStringFormatter : public IJsonFormatter {
public:
    // Layout of the Serialize overloads that take no `minify` argument.
    bool Minify = true;

    // The tree of the first token of `s`, after one UTF-8 byte-order mark at its start;
    // null when there is none (empty text, white space or comments only, or the word null).
    JsonNodePtr Deserialize(std::string_view s);
    JsonNodePtr Deserialize(std::span<const std::uint8_t> stream) override;

    std::string Serialize(const JsonNode* node, bool minify);
    std::string Serialize(const JsonNodePtr& node, bool minify) { return Serialize(node.get(), minify); }
    std::string Serialize(const JsonNodePtr& node) { return Serialize(node.get(), Minify); }
    void Serialize(std::vector<std::uint8_t>& stream, const JsonNodePtr& node, bool minify);
    void Serialize(std::vector<std::uint8_t>& stream, const JsonNodePtr& node) override {
        Serialize(stream, node, Minify);
    }

private:
    // The tokens of the text, shared by the reader and the writer halves.
    enum class TokenType {
        Unknown,
        Separator,
        ArrayBegin,
        ArrayEnd,
        ObjectBegin,
        ObjectBinder,
        ObjectEnd,
        SimpleToken,
        QuotedToken,
    };

    class TextReader;
    class TextWriter;
};

}  // namespace Ostra::Json
