/*
 * Checks how text is split into lines and how wide each line is reported to be. Most cases set
 * limits on a label and call GetWrappedText(), which needs no frame to have run; widths there are
 * sums of the fake font's whole-pixel advances. The last two hand fractional widths straight to
 * TextWrapper to pin down the rounding at the limit.
 */
#include "tests/ui/text/TextLabelTestSupport.hpp"
#include "ui/text/TextWrapper.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Alpha::test {
namespace {

// The width can include a space that the text has dropped: "ab " gives «ab» with 7 + 8 + 4 = 19.
struct Line {
    std::u32string text;
    float width;
};

std::vector<Line> Lines(const TextLabelInfo& info) {
    std::vector<Line> lines;
    for (std::size_t i = 0; i < info.Count(); ++i) {
        lines.push_back({std::u32string(info.String(i)), info.Length(i)});
    }
    return lines;
}

struct WrapCase {
    const char* name;
    std::string text;
    // 0 means no limit; a negative value gives no result at all. The same holds for maxHeight.
    int maxWidth;
    // Limits the line steps below the first line: 48 / 24 = 2 steps, so three lines stay and the
    // rest is dropped.
    int maxHeight;
    // When true, digit groups joined by spaces wrap as one word. At width 60, "1 500 000" (53)
    // does not fit after "pay " (25) and moves down whole; when false, "pay 1 500" (56) stays
    // together. A group wider than the line is cut in either a digit run or at a space: at width
    // 30, "1 50" is 25 and the next 0 would make 31.
    bool breakDigits;
    std::vector<Line> expected;
};

class TextWrapTest : public LabelTest, public ::testing::WithParamInterface<WrapCase> {};

// Advances at size 24: p a y 7, 1 7, 5 8, 0 6, a 7, b 8, c 6, d 7, e 8, o 6, n 8, t 8, w 8,
// h 8, r 6, space 4.
const WrapCase WrapCases[] = {
    {"WholeLineFits", "one two", 100, 0, true, {{U"one two", 48}}},
    {"BreaksAtTheLastWordThatFits", "one two three", 50, 0, true, {{U"one two", 48}, {U"three", 38}}},
    {"DigitGroupsMoveAsOneWord", "pay 1 500 000", 60, 0, true, {{U"pay", 21}, {U"1 500 000", 53}}},
    {"DigitGroupsBreakWithoutBreakDigits", "pay 1 500 000", 60, 0, false, {{U"pay 1 500", 56}, {U"000", 18}}},
    {"ANumberTooLongIsCutWhereItOverflows", "pay 1 500 000", 30, 0, true,
     {{U"pay", 21}, {U"1 50", 25}, {U"0 000", 28}}},
    {"ACutAtASpaceDropsTheSpace", "pay 1 500 000", 32, 0, true, {{U"pay", 21}, {U"1 500", 31}, {U"000", 18}}},
    {"AWordWiderThanTheLineIsCut", "abcde", 20, 0, true, {{U"ab", 15}, {U"cd", 13}, {U"e", 8}}},
    {"WidthBelowOneGlyph", "ab", 3, 0, true, {{U"", 0}, {U"a", 7}, {U"b", 8}}},
    {"TwoNewlinesMakeAnEmptyLine", "a\n\nb", 0, 0, true, {{U"a", 7}, {U"", 0}, {U"b", 8}}},
    {"TwoStepsOfHeightKeepThreeLines", "a\nb\nc\nd\ne", 0, 48, true, {{U"a", 7}, {U"b", 8}, {U"c", 6}}},
    {"ASingleTrailingSpaceCountsButIsNotKept", "ab ", 0, 0, true, {{U"ab", 19}}},
    {"TwoTrailingSpacesAreKept", "ab  ", 0, 0, true, {{U"ab  ", 23}}},
    {"ATrailingSpaceBeforeANewline", "ab \nc", 0, 0, true, {{U"ab", 19}, {U"c", 6}}},
    {"ADoubleSpaceInsideALineIsKept", "a  b", 0, 0, true, {{U"a  b", 23}}},
    {"NoWrappingWithoutAWidth", "one two three", 0, 0, true, {{U"one two three", 90}}},
    {"CyrillicCountsCodePoints", "\xD0\xB4\xD0\xB0 \xD0\xBD\xD0\xB5\xD1\x82", 25, 0, true,
     {{U"\u0434\u0430", 15}, {U"\u043D\u0435\u0442", 21}}},
};

TEST_P(TextWrapTest, BreaksAndMeasuresLikeTheTable) {
    const WrapCase& c = GetParam();
    TextLabel& label = AddLabel(c.text, font);
    label.SetMaxWidth(c.maxWidth);
    label.SetMaxHeight(c.maxHeight);
    label.SetBreakDigits(c.breakDigits);
    const std::optional<TextLabelInfo> info = label.GetWrappedText();
    ASSERT_TRUE(info.has_value());
    const std::vector<Line> lines = Lines(*info);
    ASSERT_EQ(lines.size(), c.expected.size());
    // Only kept characters count. "pay 1 500 000" at width 32 keeps 3 + 5 + 3 = 11 of its 13, as
    // the spaces at both breaks are dropped.
    int total = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].text, c.expected[i].text) << "line " << i;
        EXPECT_FLOAT_EQ(lines[i].width, c.expected[i].width) << "line " << i;
        total += static_cast<int>(c.expected[i].text.size());
    }
    EXPECT_EQ(info->TotalCount(), total);
}

INSTANTIATE_TEST_SUITE_P(Table, TextWrapTest, ::testing::ValuesIn(WrapCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The spacing is added to the last character of a line as well: «ab» is 9 + 10 = 19 and «c» alone
// is 6 + 2 = 8.
TEST_F(LabelTest, LetterSpacingWidensEveryCharacter) {
    TextLabel& label = AddLabel("ab c", font);
    label.SetSpacingX(2);
    label.SetMaxWidth(20);
    const std::optional<TextLabelInfo> info = label.GetWrappedText();
    ASSERT_TRUE(info.has_value());
    ASSERT_EQ(info->Count(), 2u);
    EXPECT_FLOAT_EQ(info->Length(0), 19.0f);
    EXPECT_FLOAT_EQ(info->Length(1), 8.0f);
}

// An empty optional, not an empty list of lines, stands for a negative limit, empty text or a
// missing font, so callers have to test it before use.
TEST_F(LabelTest, NothingToWrapGivesNone) {
    TextLabel& negativeWidth = AddLabel("ab", font);
    negativeWidth.SetMaxWidth(-1);
    EXPECT_FALSE(negativeWidth.GetWrappedText().has_value());
    EXPECT_EQ(negativeWidth.Size(), platform::Vector2(0.0f, 0.0f));
    TextLabel& negativeHeight = AddLabel("ab", font);
    negativeHeight.SetMaxHeight(-1);
    EXPECT_FALSE(negativeHeight.GetWrappedText().has_value());
    EXPECT_FALSE(AddLabel("", font).GetWrappedText().has_value());
    EXPECT_FALSE(AddLabel("ab", nullptr).GetWrappedText().has_value());
    // A font whose own size is 0 cannot give a line step: it counts as none.
    auto zero = std::make_shared<platform::DynamicFont>("Zero", std::make_unique<platform::test::FakeGlyphSource>(), 0);
    EXPECT_FALSE(AddLabel("ab", zero).GetWrappedText().has_value());
}

TEST_F(LabelTest, AHeightLimitWithoutAPositiveLineStepLimitsNothing) {
    // Size 24 with a spacing of -24: lines stack on one another, a step of 0.
    TextLabel& label = AddLabel("a\nb\nc", font);
    label.SetSpacingY(-24);
    label.SetMaxHeight(10);
    const std::optional<TextLabelInfo> info = label.GetWrappedText();
    ASSERT_TRUE(info.has_value());
    // A step of 0 cannot turn a height into a number of lines, so the limit is passed over and all
    // three lines stay.
    EXPECT_EQ(info->Count(), 3u);
}

// Widths that are not whole pixels: the wrapper is given them directly.
TEST(TextWrapperTest, AWordJustOverTheWidthThatRoundsToItIsCommittedWhole) {
    // Three widths of 3.4 make 10.2, which rounds to 10 and fits; the space brings it to 13.6 and
    // forces the break. The reported length stays unrounded.
    TextWrapper wrapper;
    TextLabelInfo info;
    const std::u32string text = U"abc de";
    const std::vector<float> widths(text.size(), 3.4f);
    wrapper.Wrap(text, widths, {10, INT_MAX, true}, info);
    ASSERT_EQ(info.Count(), 2u);
    EXPECT_EQ(info.String(0), U"abc");
    EXPECT_NEAR(info.Length(0), 10.2f, 1e-4f);
    EXPECT_EQ(info.String(1), U"de");
}

TEST(TextWrapperTest, WidthsRoundHalfToEvenBeforeTheComparison) {
    TextWrapper wrapper;
    TextLabelInfo info;
    // 10.5 rounds to 10, which does not exceed 10; 11.5 rounds to 12, which does.
    wrapper.Wrap(U"abc", std::vector<float>(3, 3.5f), {10, INT_MAX, true}, info);
    EXPECT_EQ(info.Count(), 1u);
    // The same wrapper and result are used again, so Wrap() must clear the earlier line first. The
    // sum is 3.5 + 3.5 + 4.5 = 11.5, and «c» moves to a second line.
    wrapper.Wrap(U"abc", std::vector<float>{3.5f, 3.5f, 4.5f}, {11, INT_MAX, true}, info);
    ASSERT_EQ(info.Count(), 2u);
    EXPECT_EQ(info.String(0), U"ab");
}

}  // namespace
}  // namespace Alpha::test
