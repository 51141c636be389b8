/*
 * Exercises a JSON reader that moves through a text once, from front to back, and throws
 * FormatError where the text breaks the rules. A caller either skips a whole value or steps into
 * objects and arrays and takes each value by its kind, then calls End to make sure that nothing is
 * left over. The tests cover the grammar, the limits of numbers, a full walk and the wording of an
 * error.
 */
#include "platform/sprites/JsonCursor.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace platform {
namespace {

// Skip passes over one value and End refuses anything but blanks after it, which is how "{}}" and
// "[1] [2]" are caught. Only FormatError counts as a refusal; another exception would fail the
// test.
bool Skips(const std::string& text) {
    try {
        JsonCursor in(text);
        in.Skip();
        in.End();
        return true;
    } catch (const FormatError&) {
        return false;
    }
}

TEST(JsonCursorTest, SkippingAValueChecksItAgainstTheGrammar) {
    for (const char* text : {
             R"({})", R"([])", R"(  {"a": [1, -2.5e+3, "x", true, false, null, {"b": {}}]}  )", "\xEF\xBB\xBF[0]",
             R"("\"\\\/\b\f\n\r\t\u00e9\ud83d\ude00")", R"(-0)", R"(0.5E-7)", "[\n\t\r 1 ]",
         }) {
        EXPECT_TRUE(Skips(text)) << text;
    }
    // Besides broken structure these hold a raw tab inside a string, an unknown escape and each
    // half of a surrogate pair on its own.
    for (const char* text : {
             "", "   ", "{", "[1,]", R"({"a":1,})", R"({"a" 1})", R"({a: 1})", "[1 2]", "[01]", "[1.]", "[.5]",
             "[1e]", "[-]", "[+1]", "[tru]", "[nul]", "[1] [2]", R"("open)", "\"tab\there\"", R"("\x")",
             R"("\u12")", R"("\ud83d")", R"("\ude00")", "{}}", "[1}",
         }) {
        EXPECT_FALSE(Skips(text)) << text;
    }
    // Nesting one level short of the limit is accepted. The 100,000 open brackets must end in a
    // FormatError and not in an exhausted stack.
    EXPECT_TRUE(Skips(std::string(JsonCursor::MaxDepth - 1, '[') + std::string(JsonCursor::MaxDepth - 1, ']')));
    EXPECT_FALSE(Skips(std::string(100'000, '[')));
}

TEST(JsonCursorTest, NumbersAreReadAsWholeNumbersWhereTheyAreWrittenSoAndFit) {
    // `integer` tells how the number is written and `fitsWhole` whether it also fits 64 bits, so
    // 4.0 is not an integer and 2^63 is one that does not fit. `whole` stays 0 unless both hold,
    // while `value` is filled in for each case.
    struct Case {
        const char* text;
        bool integer;
        bool fitsWhole;
        std::int64_t whole;
        double value;
    };
    constexpr double infinity = std::numeric_limits<double>::infinity();
    for (const Case& c : {
             Case{"0", true, true, 0, 0.0},
             Case{"-42", true, true, -42, -42.0},
             Case{"9223372036854775807", true, true, std::numeric_limits<std::int64_t>::max(), 9.223372036854775807e18},
             Case{"9223372036854775808", true, false, 0, 9.223372036854775808e18},
             Case{"-99999999999999999999", true, false, 0, -1e20},
             Case{"4.0", false, false, 0, 4.0},
             Case{"1e3", false, false, 0, 1000.0},
             Case{"-2.5E-1", false, false, 0, -0.25},
             Case{"1e400", false, false, 0, infinity},
             Case{"-1e400", false, false, 0, -infinity},
             Case{"1e-400", false, false, 0, 0.0},
         }) {
        SCOPED_TRACE(c.text);
        JsonCursor in(c.text);
        const JsonCursor::Number number = in.ReadNumber();
        // Shows that the whole number was taken: stopping after the 4 of "4.0" would leave ".0"
        // behind.
        in.End();
        EXPECT_EQ(number.integer, c.integer);
        EXPECT_EQ(number.fitsWhole, c.fitsWhole);
        EXPECT_EQ(number.whole, c.whole);
        EXPECT_DOUBLE_EQ(number.value, c.value);
    }
}

TEST(JsonCursorTest, AnObjectIsWalkedMemberByMemberWithItsStringsUnescaped) {
    // A raw literal, so the backslashes reach the cursor and it has to do the unescaping itself.
    JsonCursor in(R"( {"name": "caf\u00e9 \"A\"\n", "list": [1, [2], {"x": 3}], "emoji": "\ud83d\ude00", "end": null} )");
    std::vector<std::string> keys;
    std::string key;
    in.BeginObject();
    ASSERT_TRUE(in.NextMember(key));
    keys.push_back(key);
    EXPECT_EQ(in.String(), "caf\xC3\xA9 \"A\"\n");
    ASSERT_TRUE(in.NextMember(key));
    keys.push_back(key);
    in.BeginArray();
    std::vector<JsonCursor::Kind> kinds;
    while (in.NextItem()) {
        // Peek tells the kind without moving on, so each item still has to be skipped before the
        // next is asked for.
        kinds.push_back(in.Peek());
        in.Skip();
    }
    EXPECT_EQ(kinds, (std::vector{JsonCursor::Kind::Number, JsonCursor::Kind::Array, JsonCursor::Kind::Object}));
    ASSERT_TRUE(in.NextMember(key));
    keys.push_back(key);
    // The pair d83d de00 stands for the one character U+1F600, which takes four bytes in UTF-8.
    EXPECT_EQ(in.String(), "\xF0\x9F\x98\x80");
    ASSERT_TRUE(in.NextMember(key));
    keys.push_back(key);
    EXPECT_EQ(in.Peek(), JsonCursor::Kind::Literal);
    in.Skip();
    // The false answer also takes the closing brace, so End finds only the trailing blank.
    EXPECT_FALSE(in.NextMember(key));
    in.End();
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "list", "emoji", "end"}));
}

TEST(JsonCursorTest, AValueOfAnotherKindThanAskedForIsRefusedAtItsByte) {
    JsonCursor in(R"({"a": "text"})");
    std::string key;
    in.BeginObject();
    ASSERT_TRUE(in.NextMember(key));
    try {
        in.ReadNumber();
        FAIL() << "a string read as a number";
    } catch (const FormatError& error) {
        // Bytes are counted from 0 and the blank is passed first: in {"a": "text"} the brace is
        // byte 0, the colon 4, the blank 5 and the opening quote of the value 6.
        EXPECT_STREQ(error.what(), "JSON at byte 6: a number expected");
    }
}

}  // namespace
}  // namespace platform
