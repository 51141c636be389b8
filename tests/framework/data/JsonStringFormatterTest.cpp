/*
 * Checks how JSON text becomes a tree of nodes and how a tree becomes text again, both through
 * JsonStringFormatter and through JsonNode::ParseJsonString and ToJsonString. The first tests fix
 * the exact output and the lenient reading rules, with ReadBack turning a result, a null node or
 * an expected exception into one comparable string. The middle ones cover number types, escapes,
 * UTF-8 repair, repeated keys and long texts. The later ones hold on to nodes after their document
 * pointer is gone, change them and place them in several trees, since nodes are shared pointers
 * that must stay valid on their own.
 */
#include "framework/data/JsonStringFormatter.hpp"

#include "framework/data/JsonArray.hpp"
#include "framework/data/JsonObject.hpp"
#include "framework/data/JsonValue.hpp"
#include "platform/io/errors.hpp"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace Ostra::Json {
namespace {

// The markers cannot be confused with a real result: bare text such as <null> would be read as a
// string and written back with quotes around it.
constexpr const char* kNull = "<null>";
constexpr const char* kFormatError = "<format error>";
constexpr const char* kDuplicateKey = "<duplicate key>";

// What reading `text` gives, as minified text or one of the markers above.
std::string ReadBack(std::string_view text) {
    // Only the two expected exception types are turned into markers; anything else escapes and
    // fails the test. A null node is a normal outcome, meaning that the text held no value or held
    // null.
    try {
        const JsonNodePtr node = JsonStringFormatter().Deserialize(text);
        return node ? node->ToJsonString(true) : kNull;
    } catch (const platform::FormatError&) {
        return kFormatError;
    } catch (const platform::ArgumentError&) {
        return kDuplicateKey;
    }
}

// Builds a new tree on every call. It holds a number, a boolean, a null and an empty object, so
// one comparison covers nesting as well as the layout of an empty container.
JsonObjectPtr ExampleObject() {
    auto object = std::make_shared<JsonObject>();
    object->AddInt32("a", 1);
    auto b = std::make_shared<JsonArray>();
    b->AddBoolean(true);
    // A null pointer stands for JSON null. It still takes up an index, so the array has two
    // elements.
    b->Add(nullptr);
    object->Add("b", b);
    object->Add("c", std::make_shared<JsonObject>());
    return object;
}

// Four spaces for each level and a bare line feed between lines. An empty container is not written
// as a pair of brackets but as an opening bracket, an empty line and the closing bracket at its
// own indentation.
constexpr const char* kExamplePretty =
    "{\n"
    "    \"a\": 1,\n"
    "    \"b\": [\n"
    "        true,\n"
    "        null\n"
    "    ],\n"
    "    \"c\": {\n"
    "\n"
    "    }\n"
    "}";

TEST(JsonStringFormatterTest, WritesTheExampleByteForByte) {
    JsonStringFormatter formatter;
    EXPECT_EQ(formatter.Serialize(ExampleObject(), false), kExamplePretty);
    EXPECT_EQ(formatter.Serialize(ExampleObject(), true), "{\"a\":1,\"b\":[true,null],\"c\":{}}");
    // Without the flag, a fresh formatter writes the minified form.
    EXPECT_EQ(formatter.Serialize(ExampleObject()), "{\"a\":1,\"b\":[true,null],\"c\":{}}");
    formatter.Minify = false;
    // The vector already holds one byte, which shows that Serialize appends to the stream and does
    // not clear it. This call takes no flag, so the Minify field set above decides on the indented
    // layout.
    std::vector<std::uint8_t> stream{'>'};
    formatter.Serialize(stream, ExampleObject());
    EXPECT_EQ(std::string(stream.begin(), stream.end()), std::string(">") + kExamplePretty);

    // At the outermost level there is no indentation, so the empty array is just its brackets with
    // two line feeds between them.
    EXPECT_EQ(JsonStringFormatter().Serialize(std::make_shared<JsonArray>(), false), "[\n\n]");
    EXPECT_EQ(JsonStringFormatter().Serialize(nullptr, false), "null");
}

TEST(JsonStringFormatterTest, ReadsTheExampleBackToTheSameText) {
    const JsonNodePtr node = JsonNode::ParseJsonString(kExamplePretty);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->ToJsonString(false), kExamplePretty);
    // The element exists, but its value is null, so the node handed out is a null pointer.
    EXPECT_EQ(node->GetArray("b")->GetNode(1), nullptr);
}

// Whitespace and comments are skipped, and a document with nothing else in it gives a null node,
// not an error. Bare null counts in any letter case, but in quotes only the lowercase spelling
// does: "null" gives a null node, while "NULL" stays a string. As a key, null is plain text.
TEST(JsonStringFormatterTest, LenientReading) {
    // Text may end where the next element or member could start, but not where a separator or
    // closing bracket is due. So "[1," closes as [1], while "[1" is malformed. The same rule lets
    // a trailing comma pass, but not a leading one. Once the outermost value is complete the rest
    // is ignored, so "1 2" gives 1.
    const struct {
        const char* text;
        const char* result;
    } cases[] = {
        {"", kNull},
        {" \t\r\n", kNull},
        {"// only a comment", kNull},
        {"/* block */ // and line", kNull},
        {"null", kNull},
        {"NULL", kNull},
        {"Null", kNull},
        {"\"null\"", kNull},
        {"\"NULL\"", "\"NULL\""},
        {"TRUE", "true"},
        {"fAlSe", "false"},
        {"truex", "\"truex\""},
        {"[1,2,]", "[1,2]"},
        {"[", "[]"},
        {"[1,", "[1]"},
        {"[1", kFormatError},
        {"[1 ", kFormatError},
        {"[,1]", kFormatError},
        {"{a:1}", "{\"a\":1}"},
        {"{\"a\":1,}", "{\"a\":1}"},
        {"{", "{}"},
        {"{\"\":1}", kFormatError},
        {"{a 1}", kFormatError},
        {"{a:}", kFormatError},
        {"{a:", kFormatError},
        {"{a:1 b:2}", kFormatError},
        {"{a:1,a:2}", kDuplicateKey},
        {"{null:1}", "{\"null\":1}"},
        {"1 2", "1"},
        {"{} trailing text", "{}"},
        {"abc", "\"abc\""},
        {"1.5", "1.5"},
        {"9999999999999999999999999", kFormatError},
        {"\"\\u0041\"", "\"A\""},
        {"\"\\q\"", "\"q\""},
        {"\"open", "\"open\""},
        {"[1 /* c */ , 2 // line\n]", "[1,2]"},
        {"[1 /* never closed", kFormatError},
        {"/* c */ 5", "5"},
        {"[\"a\" : 1]", kFormatError},
        {",", kFormatError},
        {"]", kFormatError},
        {"/", "\"\""},
        {"[/]", kFormatError},
        {"[abc def]", kFormatError},
        {"[a[b]", "[\"a[b\"]"},
        {"\\u0041bc", "\"Abc\""},
        {"\x0b", "\"\x0b\""},
    };
    // Rows with bare text show where it ends. A space inside an array ends it, so "[abc def]"
    // lacks a comma and fails, while an opening bracket in the middle is part of the text: "[a[b]"
    // is an array with the one string a[b.
    for (const auto& c : cases) {
        EXPECT_EQ(ReadBack(c.text), c.result) << "reading: " << c.text;
    }
}

// The type follows from the range. 3000000000 is too large for Int32 but fits UInt32; its negative
// cannot be unsigned and goes to Int64. 1e39 lies beyond the largest Single, about 3.4e38, and
// becomes a Double. Quotes keep a number a string.
TEST(JsonStringFormatterTest, BareNumbersTakeTheNarrowestType) {
    const struct {
        const char* text;
        JsonTypeCode code;
    } cases[] = {
        {"7", JsonTypeCode::Int32},           {"-7", JsonTypeCode::Int32},
        {"3000000000", JsonTypeCode::UInt32}, {"-3000000000", JsonTypeCode::Int64},
        {"1.5", JsonTypeCode::Single},        {"1e39", JsonTypeCode::Double},
        {"\"7\"", JsonTypeCode::String},
    };
    for (const auto& c : cases) {
        const JsonNodePtr node = JsonNode::ParseJsonString(c.text);
        ASSERT_NE(node, nullptr) << c.text;
        EXPECT_EQ(node->AsValue()->ValueTypeCode(), c.code) << c.text;
    }
}

TEST(JsonStringFormatterTest, EscapesRoundTrip) {
    auto array = std::make_shared<JsonArray>();
    // The zero byte is appended as a single character, because a string literal converted to
    // std::string would end at it.
    const std::string special = std::string("q\"b\\s/\b\f\n\r\t") + '\0' + "\x0b" + "\xC3\xA9";
    array->AddString(special);
    // A string value without text is written as an empty string, so the difference is lost on the
    // way: it reads back as "" below.
    array->AddString(std::nullopt);
    const std::string text = array->ToJsonString(true);
    // The zero byte has the short escape \0, while the slash, the byte 0x0B and the UTF-8 bytes
    // are written unchanged.
    EXPECT_EQ(text, "[\"q\\\"b\\\\s/\\b\\f\\n\\r\\t\\0\x0b\xC3\xA9\",\"\"]");
    const JsonNodePtr back = JsonNode::ParseJsonString(text);
    EXPECT_EQ(back->GetString(0), special);
    EXPECT_EQ(back->GetString(1), "");
}

TEST(JsonStringFormatterTest, UnicodeEscapesBecomeUtf8) {
    EXPECT_EQ(JsonNode::ParseJsonString("\"\\u00e9\\u20AC\"")->ToString(), "\xC3\xA9\xE2\x82\xAC");
    // Two surrogate escapes join into one code point: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
    // which takes four bytes in UTF-8.
    EXPECT_EQ(JsonNode::ParseJsonString("\"\\uD83D\\uDE00\"")->ToString(), "\xF0\x9F\x98\x80");
    // A high surrogate with no partner becomes U+FFFD, and the character after it is kept.
    EXPECT_EQ(JsonNode::ParseJsonString("\"\\uD83Dx\"")->ToString(), "\xEF\xBF\xBDx");
    EXPECT_EQ(JsonNode::ParseJsonString("\"\\u 41 \"")->ToString(), "A");
    EXPECT_EQ(JsonNode::ParseJsonString("\"ab\\u12\"")->ToString(), "ab");
}

TEST(JsonStringFormatterTest, IllFormedUtf8BecomesReplacementCharacters) {
    const std::string replacement = "\xEF\xBF\xBD";
    // The number of replacements depends on how far a sequence was valid. F0 9F 98 is a correct
    // start that breaks off, so it gives one. ED may not be followed by A0, so each of the bytes
    // ED A0 80 is bad by itself and gives three. A valid byte after a broken start, such as the
    // parenthesis after C3, is kept.
    const struct {
        std::string text;
        std::string value;
    } cases[] = {
        {"\"\xC3(\"", replacement + "("},
        {"\"a\xF0\x9F\x98\"", "a" + replacement},
        {"\"\xFF\xFE\"", replacement + replacement},
        {"\"\xED\xA0\x80\"", replacement + replacement + replacement},
        {"\"\\n\xC3\"", "\n" + replacement},
        {"caf\xC3", "caf" + replacement},
        {"\"\xC3\xA9\xE2\x82\xAC\"", "\xC3\xA9\xE2\x82\xAC"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonNode::ParseJsonString(c.text)->ToString(), c.value) << c.text;
    }
}

// Quoted text is scanned eight bytes at a time and checked as UTF-8 only when it holds a
// byte of 0x80 or more: each place of a bad byte within the words, and text ending in the
// middle of a word, must read the same.
TEST(JsonStringFormatterTest, TextIsCheckedWhereverItsNonAsciiBytesFall) {
    const std::string replacement = "\xEF\xBF\xBD";
    // Twenty positions cover each of the eight places in a word at least twice, wherever the words
    // begin. The tail shrinks as the start grows, so the total length stays the same.
    for (std::size_t at = 0; at < 20; ++at) {
        const std::string plain(at, 'a');
        const std::string tail(19 - at, 'b');
        EXPECT_EQ(JsonNode::ParseJsonString("[\"" + plain + "\xFF" + tail + "\"]")->GetString(0),
                  plain + replacement + tail)
            << at;
        // A valid two-byte character must survive at each position too, including those where its
        // bytes fall into different words.
        EXPECT_EQ(JsonNode::ParseJsonString("[\"" + plain + "\xC3\xA9" + tail + "\"]")->GetString(0),
                  plain + "\xC3\xA9" + tail)
            << at;
        EXPECT_EQ(JsonNode::ParseJsonString("[\"" + plain + "\"]")->GetString(0), plain) << at;
        // An escaped quote must not end the string, wherever in a word it stands.
        EXPECT_EQ(JsonNode::ParseJsonString("[\"" + plain + "\\\"" + tail + "\"]")->GetString(0),
                  plain + "\"" + tail)
            << at;
    }
    // A quote right after a non-ASCII byte, and text that is not closed.
    EXPECT_EQ(JsonNode::ParseJsonString("{\"\xC3\xA9\": \"\xE2\x82\xAC\"}")->GetString("\xC3\xA9"),
              "\xE2\x82\xAC");
    EXPECT_EQ(JsonNode::ParseJsonString("\"abcdefghij\xC3")->ToString(), "abcdefghij" + replacement);
}

// A repeated key fails once its value is read, so text broken before that fails as
// malformed; in large objects too, whose keys the reader checks through an index.
TEST(JsonStringFormatterTest, ARepeatedKeyFailsOnceItsValueIsRead) {
    // Forty members, k0 to k39, ending in a comma so that one more member can be appended.
    std::string large = "{";
    for (int i = 0; i < 40; ++i) {
        large += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    }
    for (const std::string& start : {std::string("{\"a\": 1, "), large}) {
        // The short start has 9 characters, so a length over 20 identifies the large object and
        // picks a key that it already holds.
        const std::string key = start.size() > 20 ? "k17" : "a";
        EXPECT_THROW(JsonNode::ParseJsonString(start + "\"" + key + "\": 2}"), platform::ArgumentError)
            << start;
        // The key is a repeat, but the colon is missing, so the format error comes first. In the
        // next case the value itself is broken, with the same result.
        EXPECT_THROW(JsonNode::ParseJsonString(start + "\"" + key + "\" 2}"), platform::FormatError) << start;
        EXPECT_THROW(JsonNode::ParseJsonString(start + "\"" + key + "\": [}"), platform::FormatError)
            << start;
        // A new key is accepted, which shows that the failures above come from the repeated key or
        // the broken text and not from the start.
        EXPECT_EQ(JsonNode::ParseJsonString(start + "\"other\": 2}")->Count(), start.size() > 20 ? 41 : 2);
    }
}

// Text larger than the arena's blocks gets room of its own.
TEST(JsonStringFormatterTest, LongTextsAndKeysReadWhole) {
    const std::string longText(100'000, 'x');
    const std::string longKey(70'000, 'k');
    // The long text stands on both sides of the long key, once in the array and once in the nested
    // object, so each must come back whole next to the others.
    const JsonNodePtr document =
        JsonNode::ParseJsonString("[\"" + longText + "\", {\"" + longKey + "\": \"" + longText + "\"}]");
    EXPECT_EQ(document->GetString(0), longText);
    EXPECT_EQ(document->GetObject(1)->GetString(longKey), longText);
}

TEST(JsonStringFormatterTest, OneByteOrderMarkAtTheStartIsSkipped) {
    const std::string mark = "\xEF\xBB\xBF";
    EXPECT_EQ(ReadBack(mark + "{\"a\": 1}"), "{\"a\":1}");
    // A mark with nothing after it counts as an empty document.
    EXPECT_EQ(ReadBack(mark), kNull);
    const std::vector<std::uint8_t> bytes{0xEF, 0xBB, 0xBF, '[', '2', ']'};
    EXPECT_EQ(JsonStringFormatter().Deserialize(bytes)->ToJsonString(true), "[2]");
    // Only one: a second mark is text, and so is a mark anywhere else.
    EXPECT_EQ(JsonNode::ParseJsonString(mark + mark + "x")->ToString(), mark + "x");
    EXPECT_EQ(ReadBack("[\"" + mark + "\"]"), "[\"" + mark + "\"]");
}

TEST(JsonStringFormatterTest, ANodeOutlivesTheDocumentItWasReadFrom) {
    std::string text = "[";
    for (int i = 0; i < 5000; ++i) {
        // Each element ends in a comma, so the finished text has a trailing one, which the reader
        // accepts.
        text +=
            "{\"n\": " + std::to_string(i) + ", \"s\": \"long enough to leave the small-string buffer\"},";
    }
    text += "]";
    JsonNodePtr kept;
    {
        const JsonNodePtr document = JsonNode::ParseJsonString(text);
        // Only this one element out of 5000 is held once the block ends and the document pointer
        // goes away.
        kept = document->GetObject(4321);
    }
    EXPECT_EQ(kept->GetInt32("n"), 4321);
    // The kept node must still be writable, not just readable.
    kept->SetString("s", "changed");
    EXPECT_EQ(kept->ToJsonString(true), "{\"n\":4321,\"s\":\"changed\"}");
}

// A read document keeps its scalars in place; one asked for as a node is the tree's child
// from then on, whichever way it is reached, and changes made through it are the tree's.
TEST(JsonStringFormatterTest, ValuesHandedOutAreTheTreesOwn) {
    const JsonNodePtr document = JsonNode::ParseJsonString(R"({"a": 1, "l": [2, "x", true], "o": {"k": 3}})");
    const JsonNodePtr a = document->GetNode("a");
    // The change is made on the node and read through the document, so a copy handed out by
    // GetNode would fail here.
    a->SetInt32(5);
    EXPECT_EQ(document->GetNode("a"), a);
    EXPECT_EQ(document->GetInt32("a"), 5);

    const JsonArrayPtr list = document->GetArray("l");
    const JsonNodePtr x = list->GetNode(1);
    EXPECT_EQ(*list->begin(), list->GetNode(0));
    EXPECT_EQ(*std::next(list->begin()), x);
    x->SetString("y");
    // The loop variable is a copy, but its value points to the tree's own node, so adding one
    // turns the 3 under "k" into 4.
    for (const auto member : *document->GetObject("o")) {
        member.value->SetInt32(member.value->ToInt32() + 1);
    }
    EXPECT_EQ(document->GetArray("l"), list);
    // Remove answers whether the node was in the list: true the first time, false once it is gone.
    EXPECT_TRUE(list->Remove(x));
    EXPECT_FALSE(list->Remove(x));
    EXPECT_EQ(document->ToJsonString(true), R"({"a":5,"l":[2,true],"o":{"k":4}})");
}

// Containers read from text live in the read's arena; they move into other trees, into
// their own tree again and into nodes made in code, and every order of letting go frees
// everything (the sanitizer builds check that nothing leaks).
TEST(JsonStringFormatterTest, ReadContainersMoveBetweenTrees) {
    JsonNodePtr kept;
    {
        const JsonNodePtr first = JsonNode::ParseJsonString(R"({"l": [1, {"k": "v"}], "n": null})");
        const JsonNodePtr second = JsonNode::ParseJsonString("[[]]");
        const JsonNodePtr list = first->GetNode("l");
        // Adding a node elsewhere does not take it out of its old place. The list ends up under
        // "l" and "again" in the first tree and inside the inner array of the second.
        second->GetArray(0)->Add(list);
        first->Set("again", list);
        auto made = std::make_shared<JsonObject>();
        made->Set("read", list->GetNode(1));
        first->Set("made", made);
        second->Add(made);
        // This object is already the "read" member of made, so putting made inside it would close
        // a cycle. The call is refused, and the texts compared below show that the trees are
        // unchanged.
        EXPECT_THROW(list->GetObject(1)->Set("loop", made), platform::ArgumentError);
        EXPECT_EQ(first->ToJsonString(true),
                  R"({"l":[1,{"k":"v"}],"n":null,"again":[1,{"k":"v"}],"made":{"read":{"k":"v"}}})");
        EXPECT_EQ(second->ToJsonString(true), R"([[[1,{"k":"v"}]],{"read":{"k":"v"}}])");
        // The innermost object has to outlive both documents, the list and made.
        kept = list->GetObject(1);
    }
    EXPECT_EQ(kept->GetString("k"), "v");
}

TEST(JsonStringFormatterTest, WritingRejectsNodesWithoutAValue) {
    auto array = std::make_shared<JsonArray>();
    // A JsonValue that was never given a value differs from a null pointer: the pointer is written
    // as null, while this cannot be written at all.
    array->Add(std::make_shared<JsonValue>());
    EXPECT_THROW(array->ToJsonString(true), platform::InvalidCastError);
}

TEST(JsonStringFormatterTest, ReadsFromBytesLikeFromText) {
    const std::string text = "/* c */ 5";
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    EXPECT_EQ(JsonStringFormatter().Deserialize(bytes)->ToInt32(), 5);
    EXPECT_EQ(JsonStringFormatter().Deserialize(std::vector<std::uint8_t>{}), nullptr);
}

TEST(JsonStringFormatterTest, NestingDeeperThanTheLimitIsAFormatError) {
    const int limit = IJsonFormatter::MaxDepth;
    // Exactly MaxDepth nested arrays are still accepted; one more is refused.
    const std::string atLimit = std::string(limit, '[') + std::string(limit, ']');
    EXPECT_NE(JsonNode::ParseJsonString(atLimit), nullptr);
    EXPECT_THROW(JsonNode::ParseJsonString(std::string(limit + 1, '[')), platform::FormatError);
    std::string objects;
    // The loop includes the limit itself, so it opens one object more than is allowed.
    for (int i = 0; i <= limit; ++i) {
        objects += "{a:";
    }
    EXPECT_THROW(JsonNode::ParseJsonString(objects), platform::FormatError);
    // Far deeper input fails the same way instead of exhausting the stack.
    EXPECT_THROW(JsonNode::ParseJsonString(std::string(1'000'000, '[')), platform::FormatError);
    // It is the reader's one format error, with the same message as every other.
    try {
        // The message is checked too, which EXPECT_THROW cannot do, so the error is caught by hand
        // and the line after the call reports a missing exception.
        JsonNode::ParseJsonString(std::string(limit + 1, '['));
        ADD_FAILURE() << "no error";
    } catch (const platform::FormatError& error) {
        EXPECT_STREQ(error.what(), "Invalid format.");
    }
}

}  // namespace
}  // namespace Ostra::Json
