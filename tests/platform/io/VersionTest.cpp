/*
 * Checks how version texts are parsed, ordered and written back. Parsed values are compared with
 * each other, with a constructed one and with their own text, and bad input is tried through both
 * the throwing and the non-throwing parser.
 */
#include "platform/io/Version.hpp"

#include "platform/io/errors.hpp"

#include <gtest/gtest.h>

using platform::Version;

// Parts compare as numbers, so 1.9 is below 1.10. An absent part reads as -1, which puts 1.3 below
// 1.3.0.
TEST(VersionTest, ComparesPartByPartWithMissingPartsLowest) {
    struct Case {
        const char* lower;
        const char* higher;
    };
    const Case cases[] = {
        {"1.3", "1.3.0"}, {"1.3.0", "1.3.0.0"}, {"1.4.3", "1.4.4"}, {"1.9", "1.10"},
        {"1.2", "1.3"},   {"1.4.4", "2.0"},     {"1.1", "1.1.1"},   {"0.99.99.99", "1.0"},
    };
    for (const auto& c : cases) {
        EXPECT_LT(Version::Parse(c.lower), Version::Parse(c.higher)) << c.lower << " < " << c.higher;
        EXPECT_GT(Version::Parse(c.higher), Version::Parse(c.lower));
    }
    EXPECT_EQ(Version::Parse("1.4.4"), Version(1, 4, 4));
    EXPECT_GE(Version::Parse("1.3"), Version::Parse("1.3"));
}

TEST(VersionTest, ParsesTwoToFourNumbers) {
    const Version full = Version::Parse("1.2.3.4");
    EXPECT_EQ(full.Major(), 1);
    EXPECT_EQ(full.Minor(), 2);
    EXPECT_EQ(full.Build(), 3);
    EXPECT_EQ(full.Revision(), 4);
    EXPECT_EQ(Version::Parse("1.3").Build(), -1);
    // ToString writes only the parts that were given; 2147483647 is the largest value of a signed
    // 32-bit part.
    for (const char* text : {"1.4.4", "1.3", "10.0.2147483647.0"}) {
        EXPECT_EQ(Version::Parse(text).ToString(), text);
    }
}

TEST(VersionTest, RejectsWhatIsNotAVersion) {
    for (const char* text :
         {"", "1", "1.", ".1", "1..2", "1.2.3.4.5", "a.b", "1.-2", "1.2 ", "v1.2", "1.2147483648"}) {
        EXPECT_FALSE(Version::TryParse(text)) << text;
        EXPECT_THROW(Version::Parse(text), platform::FormatError) << text;
    }
    // An absent part is made by leaving it out: passing -1 explicitly is refused.
    EXPECT_THROW(Version(1, 2, -1, 0), platform::ArgumentOutOfRangeError);
    EXPECT_THROW(Version(-1, 0), platform::ArgumentOutOfRangeError);
}
