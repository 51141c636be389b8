#include "framework/data/JsonStringFormatter.hpp"

#include "framework/data/JsonArray.hpp"
#include "framework/data/JsonNodeArena.hpp"
#include "framework/data/JsonObject.hpp"
#include "framework/data/JsonValue.hpp"
#include "platform/io/errors.hpp"
#include "platform/io/utf8.hpp"

#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace Ostra::Json {

namespace {

// One character of the text as the reader sees it. Text is read byte by byte: every byte
// the grammar reacts to is ASCII, so the bytes of other UTF-8 characters pass through.
struct TextChar {
    char32_t value = 0;
    bool escaped = false;   // came from a backslash escape, so it never terminates anything
    bool codeUnit = false;  // a \u escape: a UTF-16 unit to encode, not a byte
};

// The nine characters that end a bare token when they come unescaped.
constexpr std::array<bool, 256> kBareTerminators = [] {
    std::array<bool, 256> table{};
    for (unsigned char c : {' ', '\t', '\n', '\r', ':', ',', ']', '}', '/'}) {
        table[c] = true;
    }
    return table;
}();

bool IsBareTerminator(char32_t c) {
    return c < kBareTerminators.size() && kBareTerminators[c];
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// ASCII letters only; `lowerWord` is in lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowerWord) {
    if (text.size() != lowerWord.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lowerWord[i]) {
            return false;
        }
    }
    return true;
}

bool IsHexWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The four characters after \u as a hexadecimal number, white space around the digits
// tolerated.
bool ParseHexUnit(std::string_view four, char32_t& unit) {
    while (!four.empty() && IsHexWhite(four.front())) {
        four.remove_prefix(1);
    }
    while (!four.empty() && IsHexWhite(four.back())) {
        four.remove_suffix(1);
    }
    if (four.empty()) {
        return false;
    }
    unit = 0;
    for (char c : four) {
        const int digit = HexDigit(c);
        if (digit < 0) {
            return false;
        }
        unit = unit * 16 + static_cast<char32_t>(digit);
    }
    return true;
}

using platform::AppendUtf8;
using platform::RepairUtf8;
constexpr char32_t kReplacementCharacter = platform::ReplacementCharacter;

}  // namespace

// Reads one value from UTF-8 text; see the class comment for the grammar.
class JsonStringFormatter::TextReader {
public:
    explicit TextReader(std::string_view text) : _text(text), _allocator(std::make_shared<JsonNodeArena>()) {
        _token.reserve(64);
    }

    JsonNodePtr ReadDocument() {
        TokenType type;
        if (!ReadNextToken(type)) {
            return nullptr;
        }
        return CreateNode(type);
    }

private:
    bool NextByte(char& c) {
        if (_pos >= _text.size()) {
            return false;
        }
        c = _text[_pos++];
        return true;
    }

    // One character with escapes resolved; false at the end of input and for an escape
    // cut short, which ends the token or comment under way as the end of input would.
    bool ReadChar(TextChar& out) {
        char c;
        if (!NextByte(c)) {
            return false;
        }
        out = {static_cast<unsigned char>(c), false, false};
        if (c != '\\') {
            return true;
        }
        if (!NextByte(c)) {
            return false;
        }
        out.escaped = true;
        switch (c) {
            case 'b':
                out.value = 8;
                return true;
            case 'f':
                out.value = 12;
                return true;
            case 'n':
                out.value = 10;
                return true;
            case 'r':
                out.value = 13;
                return true;
            case 't':
                out.value = 9;
                return true;
            case '0':
                out.value = 0;
                return true;
            case 'u': {
                if (_text.size() - _pos < 4) {
                    _pos = _text.size();
                    return false;
                }
                const std::string_view four = _text.substr(_pos, 4);
                _pos += 4;
                out.codeUnit = true;
                return ParseHexUnit(four, out.value);
            }
            default:
                out.value = static_cast<unsigned char>(c);
                return true;
        }
    }

    // Collects token text: bytes as they are, \u units as UTF-8 with surrogate pairs joined.
    void Append(const TextChar& c) {
        if (!c.codeUnit) {
            FlushSurrogate();
            _token.push_back(static_cast<char>(c.value));
            return;
        }
        const char32_t unit = c.value;
        if (_highSurrogate != 0) {
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                AppendUtf8(_token, 0x10000 + ((_highSurrogate - 0xD800) << 10) + (unit - 0xDC00));
                _highSurrogate = 0;
                return;
            }
            FlushSurrogate();
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            _highSurrogate = unit;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            AppendUtf8(_token, kReplacementCharacter);
        } else {
            AppendUtf8(_token, unit);
        }
    }

    void FlushSurrogate() {
        if (_highSurrogate != 0) {
            AppendUtf8(_token, kReplacementCharacter);
            _highSurrogate = 0;
        }
    }

    void SkipLineComment() {
        TextChar c;
        while (ReadChar(c)) {
            if (!c.escaped && (c.value == '\r' || c.value == '\n')) {
                return;
            }
        }
    }

    void SkipBlockComment() {
        TextChar c;
        while (ReadChar(c)) {
            // An escaped '*' closes the comment too.
            if (c.value == '*' && _pos < _text.size() && _text[_pos] == '/') {
                ++_pos;
                return;
            }
        }
    }

    // The type of the next token, its first character consumed only for the punctuation
    // and the opening quote; comments are skipped.
    bool ReadNextTokenType(TokenType& type) {
        char c;
        while (NextByte(c)) {
            switch (c) {
                case ' ':
                case '\t':
                case '\n':
                case '\r':
                case '\0':
                    continue;
                case '"':
                    type = TokenType::QuotedToken;
                    return true;
                case ',':
                    type = TokenType::Separator;
                    return true;
                case '[':
                    type = TokenType::ArrayBegin;
                    return true;
                case ']':
                    type = TokenType::ArrayEnd;
                    return true;
                case '{':
                    type = TokenType::ObjectBegin;
                    return true;
                case '}':
                    type = TokenType::ObjectEnd;
                    return true;
                case ':':
                    type = TokenType::ObjectBinder;
                    return true;
                case '/': {
                    const std::size_t slash = _pos - 1;
                    TextChar next;
                    if (ReadChar(next)) {
                        if (next.value == '*') {
                            SkipBlockComment();
                            continue;
                        }
                        if (next.value == '/') {
                            SkipLineComment();
                            continue;
                        }
                    }
                    // Not a comment: a bare token starts at the slash (and ends there).
                    _pos = slash;
                    type = TokenType::SimpleToken;
                    return true;
                }
                default:
                    --_pos;
                    type = TokenType::SimpleToken;
                    return true;
            }
        }
        return false;
    }

    bool ReadNextToken(TokenType& type) {
        if (!ReadNextTokenType(type)) {
            return false;
        }
        if (type == TokenType::SimpleToken || type == TokenType::QuotedToken) {
            type == TokenType::SimpleToken ? ReadBareText() : ReadQuotedText();
        }
        return true;
    }

    // The end of the run of plain bytes from `from` (a local index: the loop stays in a
    // register instead of storing the position at every byte).
    template <typename IsPlain>
    std::size_t RunEnd(std::size_t from, IsPlain isPlain) const {
        const std::size_t size = _text.size();
        const char* data = _text.data();
        while (from < size && isPlain(static_cast<unsigned char>(data[from]))) {
            ++from;
        }
        return from;
    }

    // A bare word or number: up to an unescaped terminator, which is left unread.
    void ReadBareText() {
        const auto isPlain = [](unsigned char c) { return c != '\\' && !kBareTerminators[c]; };
        if (TakePlainToken(isPlain)) {
            return;
        }
        for (;;) {
            const std::size_t before = _pos;
            TextChar c;
            if (!ReadChar(c)) {
                break;
            }
            if (!c.escaped && IsBareTerminator(c.value)) {
                _pos = before;
                break;
            }
            Append(c);
            AppendRun(isPlain);
        }
        FinishCollectedToken();
    }

    // Text between double quotes, the closing quote consumed; an unterminated string is the
    // text up to the end of input.
    void ReadQuotedText() {
        const auto isPlain = [](unsigned char c) { return c != '\\' && c != '"'; };
        if (TakePlainToken(isPlain)) {
            if (_pos < _text.size()) {
                ++_pos;
            }
            return;
        }
        for (;;) {
            TextChar c;
            if (!ReadChar(c) || (!c.escaped && c.value == '"')) {
                break;
            }
            Append(c);
            AppendRun(isPlain);
        }
        FinishCollectedToken();
    }

    // Most tokens hold no escape: their text is a view of the input. Otherwise the plain
    // start is copied and the caller collects the rest; false then.
    template <typename IsPlain>
    bool TakePlainToken(IsPlain isPlain) {
        const std::size_t start = _pos;
        _pos = RunEnd(_pos, isPlain);
        if (_pos >= _text.size() || _text[_pos] != '\\') {
            _tokenText = _text.substr(start, _pos - start);
            if (RepairUtf8(_tokenText, _token)) {
                _tokenText = _token;
            }
            return true;
        }
        _token.assign(_text, start, _pos - start);
        return false;
    }

    template <typename IsPlain>
    void AppendRun(IsPlain isPlain) {
        const std::size_t start = _pos;
        _pos = RunEnd(_pos, isPlain);
        if (_pos > start) {
            FlushSurrogate();
            _token.append(_text, start, _pos - start);
        }
    }

    void FinishCollectedToken() {
        FlushSurrogate();
        if (RepairUtf8(_token, _repaired)) {
            _token.swap(_repaired);
        }
        _tokenText = _token;
    }

    void EnterContainer() {
        if (++_depth > IJsonFormatter::MaxDepth) {
            throw platform::FormatError();
        }
    }

    JsonNodePtr CreateNode(TokenType type) {
        switch (type) {
            case TokenType::ArrayBegin:
                return CreateArrayNode();
            case TokenType::ObjectBegin:
                return CreateObjectNode();
            case TokenType::SimpleToken:
                return CreateValueNode();
            case TokenType::QuotedToken:
                return _tokenText == "null" ? nullptr
                                            : std::allocate_shared<JsonValue>(_allocator, _tokenText);
            default:
                throw platform::FormatError();
        }
    }

    // Containers collect their children in a buffer kept per depth and take them in one
    // allocation of the exact size at the end.
    template <typename T>
    std::vector<T>& ScratchAtDepth(std::deque<std::vector<T>>& scratch) {
        while (scratch.size() < static_cast<std::size_t>(_depth)) {
            scratch.emplace_back();
        }
        std::vector<T>& buffer = scratch[static_cast<std::size_t>(_depth) - 1];
        buffer.clear();
        return buffer;
    }

    JsonNodePtr CreateArrayNode() {
        EnterContainer();
        std::vector<JsonNodePtr>& elements = ScratchAtDepth(_elementScratch);
        TokenType type;
        while (ReadNextToken(type) && type != TokenType::ArrayEnd) {
            elements.push_back(CreateNode(type));
            if (!ReadNextToken(type)) {
                throw platform::FormatError();
            }
            if (type == TokenType::ArrayEnd) {
                break;
            }
            if (type != TokenType::Separator) {
                throw platform::FormatError();
            }
        }
        auto array = std::allocate_shared<JsonArray>(_allocator);
        array->AdoptRead(elements);
        --_depth;
        return array;
    }

    JsonNodePtr CreateObjectNode() {
        EnterContainer();
        auto object = std::allocate_shared<JsonObject>(_allocator);
        std::vector<JsonObject::ReadMember>& members = ScratchAtDepth(_memberScratch);
        // Small objects check their keys in the buffer; past the object's own linear-search
        // size the members go straight into the object, which indexes them.
        bool direct = false;
        TokenType type;
        std::string key;
        while (ReadNextToken(type) && type != TokenType::ObjectEnd) {
            if ((type != TokenType::SimpleToken && type != TokenType::QuotedToken) || _tokenText.empty()) {
                throw platform::FormatError();
            }
            key.assign(_tokenText);
            if (!ReadNextToken(type) || type != TokenType::ObjectBinder || !ReadNextToken(type)) {
                throw platform::FormatError();
            }
            JsonNodePtr value = CreateNode(type);
            if (direct) {
                object->AddRead(key, std::move(value));
            } else {
                for (const JsonObject::ReadMember& member : members) {
                    if (member.first == key) {
                        JsonObject::ThrowDuplicateKey();
                    }
                }
                members.emplace_back(std::move(key), std::move(value));
                if (members.size() > JsonObject::kLinearSearchLimit) {
                    object->AdoptRead(members);
                    direct = true;
                }
            }
            if (!ReadNextToken(type)) {
                throw platform::FormatError();
            }
            if (type == TokenType::ObjectEnd) {
                break;
            }
            if (type != TokenType::Separator) {
                throw platform::FormatError();
            }
        }
        if (!direct) {
            object->AdoptRead(members);
        }
        --_depth;
        return object;
    }

    // The literals in any case; anything else is left to JsonValue::Parse.
    JsonNodePtr CreateValueNode() {
        if (_tokenText.size() == 4 || _tokenText.size() == 5) {
            if (EqualsIgnoringCase(_tokenText, "null")) {
                return nullptr;
            }
            const bool isTrue = EqualsIgnoringCase(_tokenText, "true");
            if (isTrue || EqualsIgnoringCase(_tokenText, "false")) {
                return std::allocate_shared<JsonValue>(_allocator, isTrue);
            }
        }
        return JsonValue::Parse(_tokenText, _allocator);
    }

    std::string_view _text;
    JsonArenaAllocator<JsonValue> _allocator;
    std::size_t _pos = 0;
    std::string _token;           // text collected when a token holds escapes
    std::string _repaired;        // scratch of RepairUtf8 for collected text
    std::string_view _tokenText;  // the text of the last token read: a view of the input or of _token
    char32_t _highSurrogate = 0;
    int _depth = 0;
    std::deque<std::vector<JsonNodePtr>> _elementScratch;
    std::deque<std::vector<JsonObject::ReadMember>> _memberScratch;
};

JsonNodePtr JsonStringFormatter::Deserialize(std::string_view s) {
    // Editors save UTF-8 with a byte-order mark; one at the start is a mark, not content.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (s.starts_with(kByteOrderMark)) {
        s.remove_prefix(kByteOrderMark.size());
    }
    return TextReader(s).ReadDocument();
}

JsonNodePtr JsonStringFormatter::Deserialize(std::span<const std::uint8_t> stream) {
    return Deserialize(std::string_view(reinterpret_cast<const char*>(stream.data()), stream.size()));
}

}  // namespace Ostra::Json
