/*
 * Pins down the edge behaviour of the string parsing and replacing helpers and of the small vector
 * helpers. The string cases feed literal text through one call and compare the result, with a
 * fallback value of 42 or -1 that no valid input in the tables produces, so a rejected text is
 * told apart from a parsed one. The vector cases check exact component results and then the strict
 * epsilon comparison. No state is shared between the cases.
 */
#include "framework/core/StringExt.hpp"
#include "framework/core/VectorsExtensions.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Ostra {
namespace {

TEST(StringExtTest, ReplacesTheLastOccurrenceOnly) {
    EXPECT_EQ(StringExt::ReplaceLastOccurrence("a.b.c", ".", "-"), "a.b-c");
    EXPECT_EQ(StringExt::ReplaceLastOccurrence("abc", "x", "-"), "abc");
    EXPECT_EQ(StringExt::ReplaceLastOccurrence("abab", "ab", ""), "ab");
    // An empty search text matches nothing and leaves the input as it is.
    EXPECT_EQ(StringExt::ReplaceLastOccurrence("abc", "", "-"), "abc");
}

TEST(StringExtTest, ParseFloatReadsCommasAsPointsAndEveryNumberStyle) {
    struct Case {
        const char* text;
        float expected;
    };
    // A comma becomes a point before parsing, so "1,000.5" has two points and falls back to 42. A
    // minus may lead, trail or be written as parentheses, but two of these marks together, as in
    // "(-1)", are rejected. The currency sign literal is split before the 5 because a hex escape
    // would otherwise take that digit in.
    const Case cases[] = {
        {"1,5", 1.5f},      {"1.5", 1.5f},      {"  -2.25 ", -2.25f}, {"3-", -3.0f},
        {"(4)", -4.0f},     {"1e3", 1000.0f},   {"+7", 7.0f},         {"\xC2\xA4" "5", 5.0f},
        {"abc", 42.0f},     {"", 42.0f},        {"1,000.5", 42.0f},   {"--1", 42.0f},
        {"(-1)", 42.0f},    {"1 2", 42.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(StringExt::ParseFloat(c.text, 42.0f), c.expected) << '"' << c.text << '"';
    }
    EXPECT_FLOAT_EQ(StringExt::ParseFloat("x"), 0.0f);
}

TEST(StringExtTest, ParseIntTakesASignedDecimalOrTheDefault) {
    EXPECT_EQ(StringExt::ParseInt(" -12 "), -12);
    EXPECT_EQ(StringExt::ParseInt("+5"), 5);
    EXPECT_EQ(StringExt::ParseInt("1.5", -1), -1);
    // One above the largest 32-bit int: overflow gives the default rather than a wrapped number.
    EXPECT_EQ(StringExt::ParseInt("2147483648", -1), -1);
    EXPECT_EQ(StringExt::ParseInt("", 3), 3);
}

TEST(VectorsExtensionsTest, TranslateSetAndCompare) {
    using platform::Vector2;
    using platform::Vector3;
    EXPECT_EQ(VectorsExtensions::Translate(Vector3(1, 2, 3), 1, 1, 1), Vector3(2, 3, 4));
    EXPECT_EQ(VectorsExtensions::Translate(Vector3(1, 2, 3), Vector3(1, 2, 3)), Vector3(2, 4, 6));
    EXPECT_EQ(VectorsExtensions::Translate(Vector3(1, 2, 3), Vector2(1, 1)), Vector3(2, 3, 3));
    EXPECT_EQ(VectorsExtensions::Translate(Vector2(1, 2), 1, 1), Vector2(2, 3));
    EXPECT_EQ(VectorsExtensions::Translate(Vector2(1, 2), Vector2(-1, -2)), Vector2(0, 0));
    EXPECT_EQ(VectorsExtensions::Translate(Vector2(1, 2), 1, 1, 5), Vector3(2, 3, 5)) << "the depth is dz itself";
    EXPECT_EQ(VectorsExtensions::SetZ(Vector3(1, 2, 3), 9), Vector3(1, 2, 9));
    EXPECT_EQ(VectorsExtensions::SetY(Vector2(1, 2), 9), Vector2(1, 9));

    const float e = VectorsExtensions::EPSILON;
    EXPECT_TRUE(VectorsExtensions::CompareTo(Vector2(0, 0), Vector2(e / 2, 0)));
    EXPECT_FALSE(VectorsExtensions::CompareTo(Vector2(0, 0), Vector2(e, 0))) << "exactly epsilon apart";
    EXPECT_FALSE(VectorsExtensions::CompareTo(Vector3(1, 1, 0), Vector3(1, 1, e)));
    EXPECT_TRUE(VectorsExtensions::CompareTo(Vector3(1, 1, 1), Vector3(1, 1, 1.5f), 1.0f));
}

}  // namespace
}  // namespace Ostra
