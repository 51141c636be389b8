/*
 * Walks JSON text with a single position that only the reading calls move forward. Each reader
 * first peeks at the kind of the next value, which also skips white space, then consumes exactly
 * that value. Containers are read by opening them and asking for the next member or item until the
 * answer is no; the commas, colons and closing brackets are consumed on the way. Errors are thrown
 * as exceptions carrying the current position, so some paths move it back to the offending byte
 * before failing.
 */
#include "platform/sprites/JsonCursor.hpp"

#include <charconv>
#include <limits>
#include <system_error>

namespace platform {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digit's value from 0 to 15, or -1 for any other character.
int HexValue(char c) {
    if (IsDigit(c)) {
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

// Encodes one code point in one to four bytes: 0xE9 becomes C3 A9 and 0x20AC becomes E2 82 AC.
// Surrogates are not checked here; ReadEscape has joined or refused them before.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

JsonCursor::JsonCursor(std::string_view text) : _text(text) {
    // A byte order mark some editors write before UTF-8 text.
    if (_text.starts_with("\xEF\xBB\xBF")) {
        // Positions in messages still count these three bytes.
        _at = 3;
    }
}

void JsonCursor::Fail(const std::string& what) const {
    throw FormatError("JSON at byte " + std::to_string(_at) + ": " + what);
}

void JsonCursor::SkipSpace() {
    while (_at < _text.size() &&
           (_text[_at] == ' ' || _text[_at] == '\n' || _text[_at] == '\r' || _text[_at] == '\t')) {
        ++_at;
    }
}

// White space is skipped even when the answer is false; that is harmless between tokens but would
// lose characters inside a string.
bool JsonCursor::Take(char c) {
    SkipSpace();
    if (_at < _text.size() && _text[_at] == c) {
        ++_at;
        return true;
    }
    return false;
}

void JsonCursor::Expect(char c) {
    if (!Take(c)) {
        Fail(std::string("'") + c + "' expected");
    }
}

// Consumes no more than white space, so the readers can use the byte at `_at` directly afterwards.
// Only the first byte is judged: a word starting with 't' counts as a literal here, and its
// spelling is checked when it is skipped.
JsonCursor::Kind JsonCursor::Peek() {
    SkipSpace();
    if (_at >= _text.size()) {
        Fail("a value expected, the text ends");
    }
    const char c = _text[_at];
    switch (c) {
    case '{':
        return Kind::Object;
    case '[':
        return Kind::Array;
    case '"':
        return Kind::String;
    case 't':
    case 'f':
    case 'n':
        return Kind::Literal;
    default:
        if (c == '-' || IsDigit(c)) {
            return Kind::Number;
        }
        Fail("a value expected");
    }
}

void JsonCursor::BeginObject() {
    if (Peek() != Kind::Object) {
        Fail("an object expected");
    }
    ++_at;
    _opened = true;
}

void JsonCursor::BeginArray() {
    if (Peek() != Kind::Array) {
        Fail("an array expected");
    }
    ++_at;
    _opened = true;
}

// In `[1,2]` the first call wants no comma, the second reads the one before 2, and the third takes
// the bracket and answers false. In `[1,]` the comma is accepted and the reading of the next value
// then fails at the bracket.
bool JsonCursor::Continues(char close) {
    const bool first = _opened;
    // Cleared before the value is read, because a container inside it sets the flag for itself.
    _opened = false;
    if (Take(close)) {
        return false;
    }
    if (!first) {
        Expect(',');
    }
    return true;
}

// Leaves the cursor at the member's value, which must be read or skipped before the next call.
// Repeated names are handed out each time they occur; `key` is unchanged when the object ends.
bool JsonCursor::NextMember(std::string& key) {
    if (!Continues('}')) {
        return false;
    }
    if (Peek() != Kind::String) {
        Fail("a member's name expected");
    }
    key = String();
    Expect(':');
    return true;
}

bool JsonCursor::NextItem() { return Continues(']'); }

std::string JsonCursor::String() {
    if (Peek() != Kind::String) {
        Fail("a string expected");
    }
    ++_at;
    std::string out;
    for (;;) {
        // Copies a stretch of plain characters in one go. The comparison is made unsigned because
        // bytes from 0x80 up would be negative in a signed char and be taken for control
        // characters.
        const std::size_t run = _at;
        while (_at < _text.size() && _text[_at] != '"' && _text[_at] != '\\' &&
               static_cast<unsigned char>(_text[_at]) >= 0x20) {
            ++_at;
        }
        out.append(_text.substr(run, _at - run));
        if (_at >= _text.size()) {
            Fail("the string does not end");
        }
        if (_text[_at] == '"') {
            ++_at;
            return out;
        }
        if (_text[_at] != '\\') {
            Fail("a control character in a string");
        }
        ++_at;
        ReadEscape(out);
    }
}

void JsonCursor::ReadEscape(std::string& out) {
    if (_at >= _text.size()) {
        Fail("the string does not end");
    }
    const char c = _text[_at++];
    switch (c) {
    case '"':
    case '\\':
    case '/':
        out += c;
        return;
    case 'b':
        out += '\b';
        return;
    case 'f':
        out += '\f';
        return;
    case 'n':
        out += '\n';
        return;
    case 'r':
        out += '\r';
        return;
    case 't':
        out += '\t';
        return;
    case 'u':
        break;
    default:
        // Steps back so that the message names the unknown letter and not the byte after it.
        --_at;
        Fail("an unknown escape in a string");
    }
    const auto hex4 = [this]() -> std::uint32_t {
        std::uint32_t code = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = _at < _text.size() ? HexValue(_text[_at]) : -1;
            if (digit < 0) {
                Fail("four hexadecimal digits expected after \\u");
            }
            code = code * 16 + static_cast<std::uint32_t>(digit);
            ++_at;
        }
        return code;
    };
    std::uint32_t code = hex4();
    if (code >= 0xD800 && code < 0xDC00) {
        if (_text.substr(_at, 2) != "\\u") {
            Fail("a lone surrogate in a string");
        }
        _at += 2;
        const std::uint32_t low = hex4();
        if (low < 0xDC00 || low >= 0xE000) {
            Fail("a lone surrogate in a string");
        }
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    } else if (code >= 0xDC00 && code < 0xE000) {
        Fail("a lone surrogate in a string");
    }
    AppendUtf8(out, code);
}

// Checks the grammar by hand first and converts afterwards, as from_chars accepts forms that JSON
// does not, such as leading zeros. The byte after the number is not examined: `12x` gives 12, and
// the x fails at the next comma, bracket or End.
JsonCursor::Number JsonCursor::ReadNumber() {
    if (Peek() != Kind::Number) {
        Fail("a number expected");
    }
    const std::size_t start = _at;
    const auto digits = [this] {
        const std::size_t from = _at;
        while (_at < _text.size() && IsDigit(_text[_at])) {
            ++_at;
        }
        return _at - from;
    };
    Number number;
    number.integer = true;
    if (_text[_at] == '-') {
        ++_at;
    }
    const std::size_t leading = _at;
    // A zero may only stand alone before the point or exponent: 0, -0 and 0.5 pass, 01 and a bare
    // minus do not.
    if (digits() == 0 || (_text[leading] == '0' && _at - leading > 1)) {
        _at = leading;
        Fail("a number's digits expected");
    }
    if (_at < _text.size() && _text[_at] == '.') {
        ++_at;
        number.integer = false;
        if (digits() == 0) {
            Fail("digits expected after the decimal point");
        }
    }
    bool negativeExponent = false;
    if (_at < _text.size() && (_text[_at] == 'e' || _text[_at] == 'E')) {
        ++_at;
        number.integer = false;
        if (_at < _text.size() && (_text[_at] == '+' || _text[_at] == '-')) {
            negativeExponent = _text[_at] == '-';
            ++_at;
        }
        if (digits() == 0) {
            Fail("digits expected in the exponent");
        }
    }
    const char* first = _text.data() + start;
    const char* last = _text.data() + _at;
    if (number.integer) {
        // An integer past 64 bits, such as 9223372036854775808, falls through to the double
        // conversion: `integer` stays true, `fitsWhole` is false and `whole` is 0.
        const auto [end, error] = std::from_chars(first, last, number.whole);
        number.fitsWhole = error == std::errc() && end == last;
        if (number.fitsWhole) {
            number.value = static_cast<double>(number.whole);
            return number;
        }
        number.whole = 0;
    }
    const auto [end, error] = std::from_chars(first, last, number.value);
    // from_chars leaves the value unset when out of range, so it is chosen here: 1e400 gives
    // infinity, -1e400 minus infinity and 1e-400 zero.
    if (error == std::errc::result_out_of_range) {
        // Past the double range: infinity, or zero when the exponent is what went under.
        const double magnitude = negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
        number.value = *first == '-' ? -magnitude : magnitude;
    } else if (error != std::errc() || end != last) {
        _at = start;
        Fail("a number expected");
    }
    return number;
}

void JsonCursor::Skip() { SkipValue(0); }

// Reads everything as the normal readers do and drops the result, so skipped text is held to the
// same grammar. The limit bounds the recursion: the outermost value has depth 0, so a value inside
// 256 nested arrays is refused.
void JsonCursor::SkipValue(int depth) {
    if (depth >= MaxDepth) {
        Fail("values nested too deep");
    }
    std::string key;
    switch (Peek()) {
    case Kind::Object:
        BeginObject();
        while (NextMember(key)) {
            SkipValue(depth + 1);
        }
        return;
    case Kind::Array:
        BeginArray();
        while (NextItem()) {
            SkipValue(depth + 1);
        }
        return;
    case Kind::String:
        String();
        return;
    case Kind::Number:
        ReadNumber();
        return;
    case Kind::Literal:
        // Peek has left the cursor on the word's first letter, so the whole word can be compared
        // in place.
        for (const std::string_view word : {"true", "false", "null"}) {
            if (_text.substr(_at, word.size()) == word) {
                _at += word.size();
                return;
            }
        }
        Fail("a value expected");
    }
}

// To be called after the outermost value; without it, text following that value goes unnoticed.
void JsonCursor::End() {
    SkipSpace();
    if (_at != _text.size()) {
        Fail("the text goes on after its value");
    }
}

}  // namespace platform
