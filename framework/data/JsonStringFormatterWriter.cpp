#include "framework/data/JsonStringFormatter.hpp"

#include "framework/data/JsonArray.hpp"
#include "framework/data/JsonObject.hpp"
#include "framework/data/JsonValue.hpp"
#include "platform/io/InvariantNumber.hpp"
#include "platform/io/errors.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace Ostra::Json {

namespace {

// The escape written for a character, or null for one written as it is (vertical tab,
// the other controls, '/' and every non-ASCII byte among them).
constexpr const char* EscapeOf(char c) {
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

constexpr std::array<bool, 256> kEscaped = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) {
        table[static_cast<std::size_t>(c)] = EscapeOf(static_cast<char>(c)) != nullptr;
    }
    return table;
}();

}  // namespace

// Writes one tree as text, minified or indented by four spaces.
class JsonStringFormatter::TextWriter {
public:
    TextWriter(std::string& out, bool minify) : _out(out), _pretty(!minify) {}
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;
    ~TextWriter() { _out.resize(_size); }

    void WriteNode(const JsonNode* node) {
        if (node == nullptr) {
            WriteToken(TokenType::SimpleToken, "null");
            return;
        }
        // The model's own scalar nodes are written straight from their value, one virtual
        // call for the kind of node instead of several.
        if (const JsonValue* value = node->AsValue()) {
            WriteScalar(value->Cell());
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
            case JsonNodeType::String:
                break;
        }
        const JsonText text = node->To<JsonText>();
        WriteToken(node->NodeType() == JsonNodeType::Numeric ? TokenType::SimpleToken : TokenType::QuotedToken,
                   text.value_or(std::string()));
    }

private:
    // A container's child: scalars and containers are written from where they are held.
    void WriteChild(const JsonCell& child) {
        switch (child.HeldKind()) {
            case JsonCell::Kind::Scalar:
                WriteScalar(child);
                return;
            case JsonCell::Kind::ArrayInPlace:
                WriteElements(std::span(child.ElementsInPlace(), child.CountInPlace()));
                return;
            case JsonCell::Kind::ObjectInPlace:
                WriteMembers(std::span(child.MembersInPlace(), child.CountInPlace()));
                return;
            case JsonCell::Kind::Null:
            case JsonCell::Kind::Shared:
            case JsonCell::Kind::Vacant:
                break;
        }
        WriteNode(child.NodePointer());
    }

    // Numbers are written straight into the output: integers as their digits, floats in
    // the general formats of ToString ("G7", "G15"); neither needs escaping. Text is written
    // in place; no text is the empty text.
    void WriteScalar(const JsonCell& scalar) {
        char digits[platform::InvariantNumber::GeneralTextCapacity];
        char* end = digits;
        const JsonCell::Payload& held = scalar.Held();
        switch (scalar.Code()) {
            case JsonTypeCode::Boolean:
                WriteToken(TokenType::SimpleToken, held.boolean ? "true" : "false");
                return;
            case JsonTypeCode::String:
                WriteToken(TokenType::QuotedToken, scalar.Text());
                return;
            case JsonTypeCode::Empty:
                // Raises, as asking the node for its text does.
                WriteToken(TokenType::QuotedToken, scalar.Read<JsonText>().value_or(std::string()));
                return;
            case JsonTypeCode::Int32:
                end = std::to_chars(digits, digits + sizeof digits, held.int32).ptr;
                break;
            case JsonTypeCode::UInt32:
                end = std::to_chars(digits, digits + sizeof digits, held.uint32).ptr;
                break;
            case JsonTypeCode::Int64:
                end = std::to_chars(digits, digits + sizeof digits, held.int64).ptr;
                break;
            case JsonTypeCode::UInt64:
                end = std::to_chars(digits, digits + sizeof digits, held.uint64).ptr;
                break;
            case JsonTypeCode::Single:
                end = platform::InvariantNumber::FormatGeneral(held.single, 7, digits);
                break;
            case JsonTypeCode::Double:
                end = platform::InvariantNumber::FormatGeneral(held.real, 15, digits);
                break;
        }
        WriteIndent();
        Put(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }

    void WriteObject(const JsonNode* node) {
        const JsonObject* object = node->AsObject();
        if (object == nullptr) {
            throw platform::InvalidCastError();
        }
        // The places in order, as the object's enumerator walks them; nothing changes the
        // object while it is written.
        WriteMembers(std::span(object->_slots.begin(), object->_slots.end()));
    }

    void WriteMembers(std::span<const JsonSlot> slots) {
        WriteToken(TokenType::ObjectBegin, {});
        bool first = true;
        for (const JsonSlot& slot : slots) {
            if (!slot.Used()) {
                continue;
            }
            if (!first) {
                WriteToken(TokenType::Separator, {});
            }
            first = false;
            WriteToken(TokenType::QuotedToken, slot.key);
            WriteToken(TokenType::ObjectBinder, {});
            WriteChild(slot.value);
        }
        WriteToken(TokenType::ObjectEnd, {});
    }

    void WriteArray(const JsonNode* node) {
        const JsonArray* array = node->AsArray();
        if (array == nullptr) {
            throw platform::InvalidCastError();
        }
        WriteElements(std::span(array->_collection.begin(), array->_collection.end()));
    }

    void WriteElements(std::span<const JsonCell> elements) {
        WriteToken(TokenType::ArrayBegin, {});
        bool first = true;
        for (const JsonCell& element : elements) {
            if (!first) {
                WriteToken(TokenType::Separator, {});
            }
            first = false;
            WriteChild(element);
        }
        WriteToken(TokenType::ArrayEnd, {});
    }

    void WriteToken(TokenType type, std::string_view text) {
        switch (type) {
            case TokenType::Separator:
                Put(',');
                WriteNewLine();
                return;
            case TokenType::ArrayBegin:
            case TokenType::ObjectBegin:
                WriteIndent();
                Put(type == TokenType::ArrayBegin ? '[' : '{');
                ++_indentLevel;
                WriteNewLine();
                return;
            case TokenType::ArrayEnd:
            case TokenType::ObjectEnd:
                --_indentLevel;
                WriteNewLine();
                WriteIndent();
                Put(type == TokenType::ArrayEnd ? ']' : '}');
                return;
            case TokenType::ObjectBinder:
                Put(':');
                if (_pretty) {
                    Put(' ');
                }
                return;
            case TokenType::SimpleToken:
                WriteIndent();
                WriteEscaped(text);
                return;
            case TokenType::QuotedToken:
                WriteIndent();
                Put('"');
                WriteEscaped(text);
                Put('"');
                return;
            case TokenType::Unknown:
                break;
        }
        throw platform::FormatError();
    }

    void WriteNewLine() {
        if (_pretty) {
            Put('\n');
            _newLine = true;
        }
    }

    // Only in front of a token, so an empty container leaves an empty line without spaces.
    void WriteIndent() {
        if (_pretty && _newLine) {
            PutRepeated(static_cast<std::size_t>(_indentLevel) * kIndentCharsCount, kIndentChar);
            _newLine = false;
        }
    }

    void WriteEscaped(std::string_view text) {
        std::size_t runStart = 0;
        for (std::size_t i = MaybeEscaped(text, 0); i < text.size(); i = MaybeEscaped(text, i + 1)) {
            if (!kEscaped[static_cast<unsigned char>(text[i])]) {
                continue;
            }
            Put(text.substr(runStart, i - runStart));
            for (const char* escape = EscapeOf(text[i]); *escape != '\0'; ++escape) {
                Put(*escape);
            }
            runStart = i + 1;
        }
        Put(text.substr(runStart));
    }

    // The first byte from `from` that may need an escape (a control below 14, a quote or a
    // backslash), eight bytes at a time; the size when there is none. In each word the
    // lowest marked byte is exact (little-endian order, as the reader's scan).
    static std::size_t MaybeEscaped(std::string_view text, std::size_t from) {
        constexpr std::uint64_t kOnes = 0x0101010101010101u;
        constexpr std::uint64_t kHighs = 0x8080808080808080u;
        const char* data = text.data();
        for (; from + 8 <= text.size(); from += 8) {
            std::uint64_t word;
            std::memcpy(&word, data + from, 8);
            const std::uint64_t quotes = word ^ (kOnes * '"');
            const std::uint64_t backslashes = word ^ (kOnes * '\\');
            const std::uint64_t marks = ((word - kOnes * 14) & ~word & kHighs) |
                                        ((quotes - kOnes) & ~quotes & kHighs) |
                                        ((backslashes - kOnes) & ~backslashes & kHighs);
            if (marks != 0) {
                return from + static_cast<std::size_t>(std::countr_zero(marks)) / 8;
            }
        }
        for (; from < text.size(); ++from) {
            const auto c = static_cast<unsigned char>(data[from]);
            if (c < 14 || c == '"' || c == '\\') {
                return from;
            }
        }
        return from;
    }

    // The output is written through a pointer into `_out`, grown by doubling and cut to
    // `_size` at the end: appending to the string byte by byte would cost a library call each.
    char* Room(std::size_t count) {
        if (_out.size() - _size < count) {
            _out.resize(std::max(_out.size() * 2, _size + count + 256));
        }
        return _out.data() + _size;
    }
    void Put(char c) {
        *Room(1) = c;
        ++_size;
    }
    void Put(std::string_view text) {
        char* room = Room(text.size());
        // Most pieces are a few bytes: a loop here beats a call to memcpy.
        if (text.size() <= 16) {
            for (const char c : text) {
                *room++ = c;
            }
        } else {
            std::memcpy(room, text.data(), text.size());
        }
        _size += text.size();
    }
    void PutRepeated(std::size_t count, char c) {
        std::memset(Room(count), c, count);
        _size += count;
    }

    static constexpr std::size_t kIndentCharsCount = 4;
    static constexpr char kIndentChar = ' ';

    std::string& _out;
    std::size_t _size = 0;  // bytes of `_out` written so far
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
