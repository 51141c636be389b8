#pragma once

#include "platform/io/errors.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// A reader of JSON text that walks it value by value, for readers that know the shape they
// expect and build their own result as they go: no tree is made. Every value read or skipped
// is checked against JSON's grammar; anything else raises FormatError, naming the byte where
// the text went wrong. The text must outlive the cursor.
class JsonCursor {
public:
    enum class Kind { Object, Array, String, Number, Literal };

    // A number as read: `whole` holds it when it is written as an integer (no fraction, no
    // exponent) that fits 64 bits; `value` always holds it as near as a double can.
    struct Number {
        double value = 0.0;
        bool integer = false;
        bool fitsWhole = false;
        std::int64_t whole = 0;
    };

    explicit JsonCursor(std::string_view text);

    // The kind of the next value; raises at the end of the text or at a byte no value starts
    // with.
    Kind Peek();

    // An object's members: BeginObject, then NextMember until it answers false (the closing
    // brace is then read), reading or skipping each member's value in between.
    void BeginObject();
    bool NextMember(std::string& key);
    // An array's items alike: NextItem answers whether another item follows.
    void BeginArray();
    bool NextItem();

    std::string String();
    Number ReadNumber();
    // The next value, whatever it is (nesting at most MaxDepth deep).
    void Skip();
    // Raises unless only white space is left.
    void End();

    [[noreturn]] void Fail(const std::string& what) const;

    static constexpr int MaxDepth = 256;

private:
    void SkipSpace();
    bool Take(char c);
    void Expect(char c);
    // Whether another item or member follows before `close` (then read).
    bool Continues(char close);
    void ReadEscape(std::string& out);
    void SkipValue(int depth);

    std::string_view _text;
    std::size_t _at = 0;
    // Right after an opening bracket: the next item or member is its container's first.
    // One flag serves every level, since a container is only ever ended inside its parent's
    // item or member.
    bool _opened = false;
};

}  // namespace platform
