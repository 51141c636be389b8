/*
 * Checks UTF-8 decoding, validation, repair and encoding against each other as well as against
 * fixed tables. The lead classifier is tested first, since it gives the length, payload bits and
 * first-continuation bounds of a sequence. One table of well-formed and ill-formed strings then
 * goes through the decoder, the validity check and both repair functions, and an exhaustive sweep
 * compares the validity check with a walk made of single decoding steps. The last tests pin what
 * one step reports and how code points without a UTF-8 form are encoded.
 */
#include "platform/io/utf8.hpp"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// An expected value may leave out trailing fields, which then take the defaults of Utf8Lead. The
// 0x41 row relies on this: its length is 1, so its bounds are compared as well.
TEST(Utf8LeadTest, LeadsAnnounceTheirLengthBitsAndFirstContinuationBounds) {
    struct Case {
        std::uint8_t lead;
        Utf8Lead expected;
    };
    // Bits is what remains of the lead once its length marker is masked off: 0xDF & 0x1F gives
    // 0x1F, and 0xED & 0x0F gives 0x0D.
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
        // The cast makes a failure print the lead as a number; a std::uint8_t would be streamed as
        // a raw character.
        EXPECT_EQ(lead.Length, c.expected.Length) << int{c.lead};
        // Length 0 marks a byte that cannot begin a sequence, and its other fields are not
        // compared.
        if (lead.Length > 0) {
            EXPECT_EQ(lead.Bits, c.expected.Bits) << int{c.lead};
            EXPECT_EQ(lead.FirstLow, c.expected.FirstLow) << int{c.lead};
            EXPECT_EQ(lead.FirstHigh, c.expected.FirstHigh) << int{c.lead};
        }
    }
}

// The position passed to Accepts counts from the lead. For ED, position 1 ends at 9F to keep
// surrogates out, while position 2 takes the full 80..BF.
TEST(Utf8LeadTest, OnlyTheFirstContinuationIsNarrowed) {
    const Utf8Lead ed = ClassifyUtf8Lead(0xED);
    EXPECT_TRUE(ed.Accepts(1, 0x9F));
    EXPECT_FALSE(ed.Accepts(1, 0xA0));
    EXPECT_TRUE(ed.Accepts(2, 0xBF));
    EXPECT_FALSE(ed.Accepts(2, 0x7F));
    EXPECT_FALSE(ed.Accepts(2, 0xC0));
}

// One table for every reader: how ill-formed input decodes, what a repair makes of it, and
// whether it counts as valid. Each maximal ill-formed subpart is one U+FFFD.
TEST(Utf8Test, IllFormedInputReadsTheSameEverywhere) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u32string decoded;
    };
    // The number of U+FFFD follows from where a sequence stops being possible. In E0 80 AF the 80
    // is below the A0 that E0 requires, so E0, 80 and AF are replaced one by one. In E2 82 both
    // bytes fit a three-byte form, so together they make a single U+FFFD.
    const Case cases[] = {
        {"ascii", "abc", U"abc"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u00E9\u20AC\U0001F600"},
        {"the highest code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
        {"a stray continuation byte", "\x80x", U"\uFFFDx"},
        {"overlong two-byte form", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"overlong three-byte form", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
        {"overlong four-byte form", "\xF0\x8F\xBF\xBF", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"a surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF after F4", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"bytes above F4", "\xF5\x80\xFF", U"\uFFFD\uFFFD\uFFFD"},
        {"three bytes cut after two", "\xE2\x82", U"\uFFFD"},
        {"four bytes cut after three", "a\xF0\x9F\x98", U"a\uFFFD"},
        {"a sequence broken by ascii", "\xE2\x82" "A", U"\uFFFDA"},
        {"a sequence broken by a new lead", "\xF0\x9F\xC3\xA9", U"\uFFFD\u00E9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DecodeUtf8(c.bytes), c.decoded);
        // Validity is derived from the expected text, so a row must not contain a correctly
        // encoded U+FFFD: it would be taken for ill-formed input.
        const bool valid = c.decoded.find(ReplacementCharacter) == std::u32string::npos;
        EXPECT_EQ(IsValidUtf8(c.bytes), valid);
        std::string repaired = "untouched";
        EXPECT_EQ(RepairUtf8(c.bytes, repaired), !valid);
        std::string encoded;
        // The expected repair is the decoded text encoded again. For E2 82 41 that is EF BF BD 41,
        // so a repair can be longer than its input.
        for (const char32_t code : c.decoded) {
            AppendUtf8(encoded, code);
        }
        EXPECT_EQ(valid ? "untouched" : repaired, valid ? "untouched" : encoded);
        EXPECT_EQ(RepairedUtf8(c.bytes), encoded);
    }
}

// The check's shortcuts for common leads agree with the step decoder on every lead, on
// continuation bytes at and around their bounds, and on sequences cut by the end.
TEST(Utf8Test, ValidityAgreesWithTheStepDecoderOnEverySequence) {
    // The reference answer: move on by the length of each step and fail at the first one that is
    // not well formed. An empty text counts as valid.
    const auto walkValid = [](std::string_view text) {
        for (std::size_t at = 0; at < text.size();) {
            const Utf8Step step = DecodeUtf8Step(text.substr(at));
            if (!step.WellFormed) {
                return false;
            }
            at += step.Length;
        }
        return true;
    };
    // These values sit on both sides of the limits that matter: 7F/80 and BF/C0 for a plain
    // continuation, 9F/A0 for E0 and ED, 8F/90 for F0 and F4.
    const unsigned char edges[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xF4, 0xFF};
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        for (const unsigned char second : edges) {
            for (const unsigned char third : edges) {
                for (const unsigned char fourth : {0x41, 0x80, 0xBF, 0xC0}) {
                    const char bytes[] = {static_cast<char>(lead), static_cast<char>(second), static_cast<char>(third),
                                          static_cast<char>(fourth)};
                    for (std::size_t length = 1; length <= 4; ++length) {
                        // The ASCII prefix moves the lead away from the start of the text. The
                        // length is passed explicitly because the bytes may include 00, which
                        // would end a C string early.
                        const std::string text = "plain ascii " + std::string(bytes, length);
                        EXPECT_EQ(IsValidUtf8(text), walkValid(text)) << lead << " " << +second << " " << +third;
                        // With text behind them, the same bytes are interrupted by a space instead
                        // of by the end of the input.
                        EXPECT_EQ(IsValidUtf8(text + " after"), walkValid(text + " after")) << lead;
                    }
                }
            }
        }
    }
}

TEST(Utf8Test, AStepTellsACutSequenceFromABrokenOne) {
    // E2 announces three bytes and the input ends after two good ones, so the step is cut short
    // and covers both.
    const Utf8Step cut = DecodeUtf8Step(std::string_view("\xE2\x82"));
    EXPECT_FALSE(cut.WellFormed);
    EXPECT_TRUE(cut.CutShort);
    EXPECT_EQ(cut.Length, 2u);
    // The literal is split because A is a hexadecimal digit and would otherwise be read as part of
    // the \x82 escape.
    const Utf8Step broken = DecodeUtf8Step(std::string_view("\xE2\x82" "A"));
    EXPECT_FALSE(broken.CutShort);
    // The A is not part of the broken sequence, so the next step can start on it.
    EXPECT_EQ(broken.Length, 2u);
    const Utf8Step euro = DecodeUtf8Step(std::string_view("\xE2\x82\xAC!"));
    EXPECT_TRUE(euro.WellFormed);
    // E2 82 AC carries the bits 2, 02 and 2C: 0x2000 + 0x80 + 0x2C = 0x20AC.
    EXPECT_EQ(euro.CodePoint, U'\u20AC');
    EXPECT_EQ(euro.Length, 3u);
}

// D800 is a surrogate and 110000 is one past the highest code point; each appends EF BF BD instead
// of being dropped.
TEST(Utf8Test, CodePointsWithoutAFormEncodeAsTheReplacement) {
    std::string out;
    AppendUtf8(out, 0xD800);
    AppendUtf8(out, 0x110000);
    EXPECT_EQ(out, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace platform
