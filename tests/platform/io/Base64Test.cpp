/*
 * Checks Base64 both ways: exact texts, a round trip of all byte values, skipped white space and
 * rejected input.
 */
#include "platform/io/base64.hpp"

#include "platform/io/errors.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using platform::Base64Decode;
using platform::Base64Encode;

TEST(Base64Test, EncodesAndDecodesEveryPaddingLength) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // The last case gives the sextets 62, 63, 62, 63, which covers both "+" and "/".
    const Case cases[] = {
        {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xFB\xFF\xBF", "+/+/"},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> bytes(c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(Base64Encode(bytes), c.text);
        EXPECT_EQ(Base64Decode(c.text), bytes) << c.text;
    }
}

TEST(Base64Test, EveryByteValueSurvivesARoundTrip) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(255 - i));
    }
    EXPECT_EQ(Base64Decode(Base64Encode(bytes)), bytes);
}

TEST(Base64Test, WhiteSpaceIsSkipped) {
    // White space may even split the padding, as in "= =".
    EXPECT_EQ(Base64Decode(" Zm9v\r\nYg= =\t"), (std::vector<std::uint8_t>{'f', 'o', 'o', 'b'}));
}

TEST(Base64Test, BadInputIsAFormatError) {
    // Covers missing, surplus and misplaced padding, a foreign character, and data after the
    // padding.
    for (const char* text :
         {"Zg", "Zg=", "Z===", "Zm9", "Zm9v!", "Zg==Zg==", "Zg=a", "Zm=v", "=Zm9", "Zg==="}) {
        EXPECT_THROW(Base64Decode(text), platform::FormatError) << text;
    }
}
