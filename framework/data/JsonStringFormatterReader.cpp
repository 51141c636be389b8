#include "framework/data/JsonStringFormatter.hpp"

#include "framework/data/JsonArray.hpp"
#include "framework/data/JsonObject.hpp"
#include "framework/data/JsonReadBuilder.hpp"
#include "framework/data/JsonValue.hpp"
#include "platform/io/errors.hpp"
#include "platform/io/utf8.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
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
    explicit TextReader(std::string_view text) : _text(text) {
        _token.reserve(64);
    }

    JsonNodePtr ReadDocument() {
        TokenType type;
        if (!ReadNextToken(type)) {
            return nullptr;
        }
        return JsonReadBuilder::Document(CreateNode(type));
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

    // Moves past the spaces from the position, sixteen at a time (little-endian order, as
    // in QuotedRunEnd); the position stays in a register until the end.
    void SkipSpaces() {
        constexpr std::uint64_t kSpaces = 0x2020202020202020u;
        const std::size_t size = _text.size();
        const char* data = _text.data();
        std::size_t pos = _pos;
        for (; pos + 16 <= size; pos += 16) {
            std::uint64_t first;
            std::uint64_t second;
            std::memcpy(&first, data + pos, 8);
            std::memcpy(&second, data + pos + 8, 8);
            first ^= kSpaces;
            second ^= kSpaces;
            if ((first | second) != 0) {
                pos += first != 0 ? static_cast<std::size_t>(std::countr_zero(first)) / 8
                                  : 8 + static_cast<std::size_t>(std::countr_zero(second)) / 8;
                _pos = pos;
                return;
            }
        }
        while (pos < size && data[pos] == ' ') {
            ++pos;
        }
        _pos = pos;
    }

    // The type of the next token, its first character consumed only for the punctuation
    // and the opening quote; comments are skipped.
    bool ReadNextTokenType(TokenType& type) {
        char c;
        while (NextByte(c)) {
            // Runs of indentation are skipped without a trip through the switch.
            if (c == ' ') {
                SkipSpaces();
                if (_pos < _text.size()) {
                    c = _text[_pos++];
                }
            }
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

    // The punctuation `mark` right at the position, consumed: what ReadNextToken would read
    // there, without its trip through the kinds of token.
    bool TakePunctuation(char mark) {
        if (_pos < _text.size() && _text[_pos] == mark) {
            ++_pos;
            return true;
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
    // register instead of storing the position at every byte); `nonAscii` is set when a byte
    // of the run is 0x80 or more, so only such runs need the UTF-8 check.
    template <typename IsPlain>
    std::size_t RunEnd(std::size_t from, IsPlain isPlain, bool& nonAscii) const {
        const std::size_t size = _text.size();
        const char* data = _text.data();
        unsigned char high = 0;
        while (from < size && isPlain(static_cast<unsigned char>(data[from]))) {
            high |= static_cast<unsigned char>(data[from]);
            ++from;
        }
        nonAscii = nonAscii || high >= 0x80;
        return from;
    }

    // RunEnd for quoted text, eight bytes at a time: the run ends at a quote or a backslash.
    std::size_t QuotedRunEnd(std::size_t from, bool& nonAscii) const {
        constexpr std::uint64_t kOnes = 0x0101010101010101u;
        constexpr std::uint64_t kHighs = 0x8080808080808080u;
        const std::size_t size = _text.size();
        const char* data = _text.data();
        std::uint64_t high = 0;
        for (; from + 8 <= size; from += 8) {
            std::uint64_t word;
            std::memcpy(&word, data + from, 8);
            const std::uint64_t quotes = word ^ (kOnes * '"');
            const std::uint64_t backslashes = word ^ (kOnes * '\\');
            // The lowest marked byte is the first quote or backslash (little-endian order).
            const std::uint64_t stops =
                ((quotes - kOnes) & ~quotes & kHighs) | ((backslashes - kOnes) & ~backslashes & kHighs);
            if (stops != 0) {
                const std::size_t length = static_cast<std::size_t>(std::countr_zero(stops)) / 8;
                // Only the bytes before the stop count.
                high |= length == 0 ? 0 : word & (~std::uint64_t{0} >> (64 - 8 * length));
                nonAscii = nonAscii || (high & kHighs) != 0;
                return from + length;
            }
            high |= word;
        }
        nonAscii = nonAscii || (high & kHighs) != 0;
        return RunEnd(from, [](unsigned char c) { return c != '\\' && c != '"'; }, nonAscii);
    }

    // A bare word or number: up to an unescaped terminator, which is left unread.
    void ReadBareText() {
        const auto runEnd = [this](std::size_t from, bool& nonAscii) {
            return RunEnd(from, [](unsigned char c) { return c != '\\' && !kBareTerminators[c]; }, nonAscii);
        };
        if (TakePlainToken(runEnd)) {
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
            AppendRun(runEnd);
        }
        FinishCollectedToken();
    }

    // Text between double quotes, the closing quote consumed; an unterminated string is the
    // text up to the end of input.
    void ReadQuotedText() {
        const auto runEnd = [this](std::size_t from, bool& nonAscii) { return QuotedRunEnd(from, nonAscii); };
        if (TakePlainToken(runEnd)) {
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
            AppendRun(runEnd);
        }
        FinishCollectedToken();
    }

    // Most tokens hold no escape: their text is a view of the input, checked as UTF-8 only
    // when it holds a byte of 0x80 or more. Otherwise the plain start is copied and the
    // caller collects the rest; false then.
    template <typename RunEndOf>
    bool TakePlainToken(RunEndOf runEnd) {
        const std::size_t start = _pos;
        bool nonAscii = false;
        _pos = runEnd(_pos, nonAscii);
        if (_pos >= _text.size() || _text[_pos] != '\\') {
            _tokenText = _text.substr(start, _pos - start);
            if (nonAscii && RepairUtf8(_tokenText, _token)) {
                _tokenText = _token;
            }
            return true;
        }
        _token.assign(_text, start, _pos - start);
        return false;
    }

    template <typename RunEndOf>
    void AppendRun(RunEndOf runEnd) {
        const std::size_t start = _pos;
        bool nonAscii = false;
        _pos = runEnd(_pos, nonAscii);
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

    JsonCell CreateNode(TokenType type) {
        switch (type) {
            case TokenType::ArrayBegin:
                return CreateArrayNode();
            case TokenType::ObjectBegin:
                return CreateObjectNode();
            case TokenType::SimpleToken:
                return CreateValueNode();
            case TokenType::QuotedToken:
                return _tokenText == "null" ? JsonCell() : _nodes.Text(_tokenText);
            default:
                throw platform::FormatError();
        }
    }

    JsonCell CreateArrayNode() {
        _nodes.EnterContainer();
        std::vector<JsonCell>& elements = _nodes.Elements();
        TokenType type;
        while (ReadNextToken(type) && type != TokenType::ArrayEnd) {
            elements.push_back(CreateNode(type));
            if (TakePunctuation(',')) {
                continue;
            }
            if (TakePunctuation(']')) {
                break;
            }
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
        JsonCell array = _nodes.MakeArray(elements);
        _nodes.LeaveContainer();
        return array;
    }

    JsonCell CreateObjectNode() {
        _nodes.EnterContainer();
        JsonReadBuilder::ObjectUnderWay object = _nodes.BeginObject();
        TokenType type;
        while (ReadNextToken(type) && type != TokenType::ObjectEnd) {
            if ((type != TokenType::SimpleToken && type != TokenType::QuotedToken) || _tokenText.empty()) {
                throw platform::FormatError();
            }
            JsonCell& value = object.Add(_tokenText);
            const bool bound =
                TakePunctuation(':') || (ReadNextToken(type) && type == TokenType::ObjectBinder);
            if (!bound || !ReadNextToken(type)) {
                throw platform::FormatError();
            }
            value = CreateNode(type);
            object.Check();
            if (TakePunctuation(',')) {
                continue;
            }
            if (TakePunctuation('}')) {
                break;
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
        JsonCell node = object.Finish();
        _nodes.LeaveContainer();
        return node;
    }

    // The literals in any case; anything else is left to JsonValue::Parse.
    JsonCell CreateValueNode() {
        if (_tokenText.size() == 4 || _tokenText.size() == 5) {
            if (EqualsIgnoringCase(_tokenText, "null")) {
                return JsonCell();
            }
            const bool isTrue = EqualsIgnoringCase(_tokenText, "true");
            if (isTrue || EqualsIgnoringCase(_tokenText, "false")) {
                return _nodes.Value(isTrue);
            }
        }
        return JsonValue::ParseCell(_tokenText, &_nodes.Arena());
    }

    std::string_view _text;
    JsonReadBuilder _nodes;
    std::size_t _pos = 0;
    std::string _token;           // text collected when a token holds escapes
    std::string _repaired;        // scratch of RepairUtf8 for collected text
    std::string_view _tokenText;  // the text of the last token read: a view of the input or of _token
    char32_t _highSurrogate = 0;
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
