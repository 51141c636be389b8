/*
 * Checks that a Guid prints as lower-case canonical text and that new ones are random and
 * distinct.
 */
#include "platform/io/Guid.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

using platform::Guid;

TEST(GuidTest, TextIsCanonical) {
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Multiplying by 17 (0x11) repeats a hex digit: byte 10 becomes 0xaa, so a swapped byte
        // shows at once.
        bytes[i] = static_cast<std::uint8_t>(i * 17);
    }
    EXPECT_EQ(Guid(bytes).ToString(), "00112233-4455-6677-8899-aabbccddeeff");
    EXPECT_EQ(Guid().ToString(), "00000000-0000-0000-0000-000000000000");
}

TEST(GuidTest, NewGuidsAreRandomVersionFour) {
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        const std::string text = Guid::NewGuid().ToString();
        EXPECT_TRUE(std::regex_match(text, form)) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 64u);
}
