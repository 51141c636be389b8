/*
 * Covers the text control, which creates its label in Load and passes its settings on, and the
 * counter built on it, which runs its number to a target in half a second. With frames of 0.125 s
 * a count takes four frames, so each expected text is a quarter of the way further. The font must
 * be registered before a control loads, and the fixture does that in its constructor.
 */
#include "platform/io/errors.hpp"
#include "platform/sprites/DynamicFont.hpp"
#include "tests/platform/sprites/FakeGlyphSource.hpp"
#include "tests/ui/controls/ControlTestSupport.hpp"
#include "ui/controls/KCounterText.hpp"
#include "ui/controls/KText.hpp"
#include "ui/text/TextLabel.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace Alpha::test {
namespace {

// Text controls over a font of boxes registered as "Fonts/MyriadPro", in frames of 0.125 s.
class TextControlsTest : public ControlTest {
protected:
    TextControlsTest() {
        engine.Time().SetFixedStep(0.125f);
        engine.Resources().Register("Fonts/MyriadPro",
                                    std::make_shared<platform::DynamicFont>(
                                        "MyriadPro", std::make_unique<platform::test::FakeGlyphSource>(), 16));
        // The material cache is static and outlives a single test, so it is emptied before and
        // after each one to keep materials of an earlier font out.
        TextLabel::CachedMaterials().Reset();
    }
    ~TextControlsTest() override { TextLabel::CachedMaterials().Reset(); }

    template <class T>
    T& Loaded(const std::string& name) {
        // The font path and size are set before Load, which creates the label from them.
        T& text = Make<T>(name);
        text.FontPath = "Fonts/MyriadPro";
        text.SetFontSize(24);
        text.Load();
        return text;
    }

    // The texts shown on the next `count` frames.
    std::vector<std::string> Shown(const KText& text, int count) {
        std::vector<std::string> shown;
        // The frame runs before the text is read, so the first entry already shows one step of the
        // count.
        for (int i = 0; i < count; ++i) {
            Frames(1);
            shown.push_back(text.Label->Text());
        }
        return shown;
    }
};

TEST_F(TextControlsTest, ATextPassesItsSettingsToItsLabel) {
    KText& text = Make<KText>("Title");
    EXPECT_THROW((void)text.Size(), platform::NullReferenceError) << "no label before Load";
    text.FontPath = "Fonts/MyriadPro";
    text.SetFontSize(24);
    text.SetSortingOrder(3);
    text.SetLayer(4);
    text.SetMaxWidth(300);
    text.Load();
    ASSERT_NE(text.Label, nullptr);
    EXPECT_EQ(text.Label->Text(), "0");
    EXPECT_EQ(text.Label->SpacingY(), 5);
    EXPECT_EQ(text.Label->SortingOrder(), 3);
    EXPECT_EQ(text.Label->Object().Layer(), 4);
    EXPECT_EQ(text.Label->MaxWidth(), 300);
    TextLabel* first = text.Label;
    text.Load();
    EXPECT_EQ(text.Label, first) << "a second Load changes nothing";
    text.SetText("abc");
    text.SetSortingOrder(6);
    text.SetMaxWidth(0);
    EXPECT_EQ(text.Label->Text(), "abc");
    EXPECT_EQ(text.Label->SortingOrder(), 6);
    EXPECT_EQ(text.Label->MaxWidth(), 0);
    text.Margin = {10, 4};
    const platform::Vector2 size = text.Size();
    // Margin is added once to the measured label, not once per side.
    EXPECT_EQ(size, text.Label->Size() + platform::Vector2(10, 4));
    EXPECT_GT(size.x, 10.0f);
}

TEST_F(TextControlsTest, ACounterCountsInHalfASecondTruncatingEachStep) {
    KCounterText& up = Loaded<KCounterText>("Up");
    up.ChangeValue(100);
    // Value is the target as soon as the count starts; only the label lags behind.
    EXPECT_EQ(up.Value(), 100);
    EXPECT_EQ(Shown(up, 5), (std::vector<std::string>{"25", "50", "75", "100", "100"}));

    KCounterText& down = Loaded<KCounterText>("Down");
    down.SetValue(10);
    down.ChangeValue(-5);
    // ChangeValue takes the target, not a difference. The change is truncated toward zero before
    // it is added: a quarter of -15 is -3.75, cut to -3, which shows 7. Truncating the sum 6.25
    // would show 6.
    EXPECT_EQ(Shown(down, 4), (std::vector<std::string>{"7", "3", "-1", "-5"}));
}

TEST_F(TextControlsTest, SettingTheValueDuringACountShowsItButTheCountGoesOn) {
    KCounterText& counter = Loaded<KCounterText>("Money");
    counter.Formatter = [](std::int32_t value) { return "$" + std::to_string(value); };
    counter.ChangeValue(100);
    EXPECT_EQ(Shown(counter, 1), std::vector<std::string>{"$25"});
    counter.SetValue(40);
    EXPECT_EQ(counter.Label->Text(), "$40");
    // The start stays 0 and the elapsed time is kept, so the next frame shows half of 40.
    EXPECT_EQ(Shown(counter, 3), (std::vector<std::string>{"$20", "$30", "$40"}))
        << "from the count's start (0) toward the new value";
}

TEST_F(TextControlsTest, ACountAcrossTheWholeRangeStaysBetweenItsEnds) {
    KCounterText& counter = Loaded<KCounterText>("Wide");
    counter.SetValue(-2000000000);
    // The distance, 4000000000, does not fit in 32 bits, so a count using int arithmetic would
    // overflow and leave the range.
    counter.ChangeValue(2000000000);
    for (const std::string& shown : Shown(counter, 4)) {
        const long long value = std::stoll(shown);
        EXPECT_GE(value, -2000000000LL);
        EXPECT_LE(value, 2000000000LL);
    }
    EXPECT_EQ(counter.Label->Text(), "2000000000");
    counter.ChangeValue(INT_MIN);
    Frames(1);
    // The span is -2147483648 - 2000000000 = -4147483648; a quarter of it is -1036870912, which
    // leaves 963129088.
    EXPECT_EQ(counter.Label->Text(), "963129088") << "2e9 less a quarter of the 64-bit span";
}

}  // namespace
}  // namespace Alpha::test
