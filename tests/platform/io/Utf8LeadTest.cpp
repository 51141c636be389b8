#include "platform/io/utf8_lead.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Utf8LeadTest, LeadsAnnounceTheirLengthBitsAndFirstContinuationBounds) {
    struct Case {
        std::uint8_t lead;
        Utf8Lead expected;
    };
    const Case cases[] = {
        {0x41, {1, 0x41}},
        {0x80, {}},  // a continuation byte
        {0xC1, {}},  // only overlong forms
        {0xC2, {2, 0x02, 0x80, 0xBF}},
        {0xDF, {2, 0x1F, 0x80, 0xBF}},
        {0xE0, {3, 0x00, 0xA0, 0xBF}},  // E0 80..9F would be overlong
        {0xE1, {3, 0x01, 0x80, 0xBF}},
        {0xED, {3, 0x0D, 0x80, 0x9F}},  // ED A0..BF would be a surrogate
        {0xEF, {3, 0x0F, 0x80, 0xBF}},
        {0xF0, {4, 0x00, 0x90, 0xBF}},  // F0 80..8F would be overlong
        {0xF4, {4, 0x04, 0x80, 0x8F}},  // F4 90.. would pass U+10FFFF
        {0xF5, {}},
        {0xFF, {}},
    };
    for (const auto& c : cases) {
        const Utf8Lead lead = ClassifyUtf8Lead(c.lead);
        EXPECT_EQ(lead.Length, c.expected.Length) << int{c.lead};
        if (lead.Length > 0) {
            EXPECT_EQ(lead.Bits, c.expected.Bits) << int{c.lead};
            EXPECT_EQ(lead.FirstLow, c.expected.FirstLow) << int{c.lead};
            EXPECT_EQ(lead.FirstHigh, c.expected.FirstHigh) << int{c.lead};
        }
    }
}

TEST(Utf8LeadTest, OnlyTheFirstContinuationIsNarrowed) {
    const Utf8Lead ed = ClassifyUtf8Lead(0xED);
    EXPECT_TRUE(ed.Accepts(1, 0x9F));
    EXPECT_FALSE(ed.Accepts(1, 0xA0));
    EXPECT_TRUE(ed.Accepts(2, 0xBF));
    EXPECT_FALSE(ed.Accepts(2, 0x7F));
    EXPECT_FALSE(ed.Accepts(2, 0xC0));
}

}  // namespace
}  // namespace platform
