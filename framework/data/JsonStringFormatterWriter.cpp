#include "framework/data/JsonStringFormatter.hpp"

#include "framework/data/JsonArray.hpp"
#include "framework/data/JsonObject.hpp"
#include "framework/data/JsonValue.hpp"
#include "platform/io/errors.hpp"

#include <charconv>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace Ostra::Json {

// Writes one tree as text, minified or indented by four spaces.
class JsonStringFormatter::TextWriter {
public:
    TextWriter(std::string& out, bool minify) : _out(out), _pretty(!minify) {}

    void WriteNode(const JsonNode* node) {
        if (node == nullptr) {
            WriteToken(TokenType::SimpleToken, "null");
            return;
        }
        switch (node->NodeType()) {
            case JsonNodeType::Object:
                WriteObject(node);
                return;
            case JsonNodeType::Array:
                WriteArray(node);
                return;
            case JsonNodeType::Boolean:
                WriteToken(TokenType::SimpleToken, node->To<bool>() ? "true" : "false");
                return;
            case JsonNodeType::Numeric:
                WriteNumber(*node);
                return;
            case JsonNodeType::String:
                WriteString(*node);
                return;
        }
        throw platform::FormatError();
    }

private:
    // Integers go straight to digits (the same as their invariant text); floats take the
    // general formats of ToString.
    void WriteNumber(const JsonNode& node) {
        if (const JsonValue* value = node.AsValue()) {
            char digits[24];
            const bool written = std::visit(
                [&](const auto& held) {
                    using Held = std::decay_t<decltype(held)>;
                    if constexpr (std::is_integral_v<Held> && !std::is_same_v<Held, bool>) {
                        const auto end = std::to_chars(digits, digits + sizeof digits, held).ptr;
                        WriteToken(TokenType::SimpleToken, std::string_view(digits, end - digits));
                        return true;
                    } else {
                        return false;
                    }
                },
                value->_value);
            if (written) {
                return;
            }
        }
        WriteToken(TokenType::SimpleToken, *node.To<JsonText>());
    }

    // Text held by the node is written in place; no text is the empty text.
    void WriteString(const JsonNode& node) {
        if (const JsonValue* value = node.AsValue()) {
            if (const JsonText* text = std::get_if<JsonText>(&value->_value); text != nullptr && *text) {
                WriteToken(TokenType::QuotedToken, **text);
                return;
            }
        }
        WriteToken(TokenType::QuotedToken, node.To<JsonText>().value_or(std::string()));
    }

    void WriteObject(const JsonNode* node) {
        const JsonObject* object = node->AsObject();
        if (object == nullptr) {
            throw platform::InvalidCastError();
        }
        WriteToken(TokenType::ObjectBegin, {});
        bool first = true;
        for (const JsonObject::Member member : *object) {
            if (!first) {
                WriteToken(TokenType::Separator, {});
            }
            first = false;
            WriteToken(TokenType::QuotedToken, member.key);
            WriteToken(TokenType::ObjectBinder, {});
            WriteNode(member.value.get());
        }
        WriteToken(TokenType::ObjectEnd, {});
    }

    void WriteArray(const JsonNode* node) {
        const JsonArray* array = node->AsArray();
        if (array == nullptr) {
            throw platform::InvalidCastError();
        }
        WriteToken(TokenType::ArrayBegin, {});
        bool first = true;
        for (const JsonNodePtr& element : *array) {
            if (!first) {
                WriteToken(TokenType::Separator, {});
            }
            first = false;
            WriteNode(element.get());
        }
        WriteToken(TokenType::ArrayEnd, {});
    }

    void WriteToken(TokenType type, std::string_view text) {
        switch (type) {
            case TokenType::Separator:
                _out.push_back(',');
                WriteNewLine();
                return;
            case TokenType::ArrayBegin:
            case TokenType::ObjectBegin:
                WriteIndent();
                _out.push_back(type == TokenType::ArrayBegin ? '[' : '{');
                ++_indentLevel;
                WriteNewLine();
                return;
            case TokenType::ArrayEnd:
            case TokenType::ObjectEnd:
                --_indentLevel;
                WriteNewLine();
                WriteIndent();
                _out.push_back(type == TokenType::ArrayEnd ? ']' : '}');
                return;
            case TokenType::ObjectBinder:
                _out.push_back(':');
                if (_pretty) {
                    _out.push_back(' ');
                }
                return;
            case TokenType::SimpleToken:
                WriteIndent();
                WriteEscaped(text);
                return;
            case TokenType::QuotedToken:
                WriteIndent();
                _out.push_back('"');
                WriteEscaped(text);
                _out.push_back('"');
                return;
            case TokenType::Unknown:
                break;
        }
        throw platform::FormatError();
    }

    void WriteNewLine() {
        if (_pretty) {
            _out.push_back('\n');
            _newLine = true;
        }
    }

    // Only in front of a token, so an empty container leaves an empty line without spaces.
    void WriteIndent() {
        if (_pretty && _newLine) {
            _out.append(static_cast<std::size_t>(_indentLevel) * kIndentCharsCount, kIndentChar);
            _newLine = false;
        }
    }

    void WriteEscaped(std::string_view text) {
        std::size_t runStart = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char* escape = EscapeOf(text[i]);
            if (escape == nullptr) {
                continue;
            }
            _out.append(text, runStart, i - runStart);
            _out.append(escape);
            runStart = i + 1;
        }
        _out.append(text, runStart, text.size() - runStart);
    }

    // The escape written for a character, or null for one written as it is (vertical tab,
    // the other controls, '/' and every non-ASCII byte among them).
    static const char* EscapeOf(char c) {
        switch (c) {
            case '\b':
                return "\\b";
            case '\t':
                return "\\t";
            case '\n':
                return "\\n";
            case '\f':
                return "\\f";
            case '\r':
                return "\\r";
            case '"':
                return "\\\"";
            case '\\':
                return "\\\\";
            case '\0':
                return "\\0";
            default:
                return nullptr;
        }
    }

    static constexpr std::size_t kIndentCharsCount = 4;
    static constexpr char kIndentChar = ' ';

    std::string& _out;
    bool _pretty;
    int _indentLevel = 0;
    bool _newLine = true;
};

std::string JsonStringFormatter::Serialize(const JsonNode* node, bool minify) {
    std::string text;
    TextWriter(text, minify).WriteNode(node);
    return text;
}

void JsonStringFormatter::Serialize(std::vector<std::uint8_t>& stream, const JsonNodePtr& node, bool minify) {
    const std::string text = Serialize(node.get(), minify);
    stream.insert(stream.end(), text.begin(), text.end());
}

}  // namespace Ostra::Json
