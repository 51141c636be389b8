/*
 * Checks the layout and state of controls that pair a caption with a badge, an icon or a title.
 * Text widths would depend on a real font, so the fixture registers one with glyphs of a fixed
 * width, along with an atlas of known sprite sizes, and the expected positions follow by plain
 * arithmetic. Both have to be registered before a control is loaded, since Load builds the labels
 * and sprites from them. Animations and state changes are then checked on the loaded controls.
 */
#include "platform/engine/Transform.hpp"
#include "platform/io/errors.hpp"
#include "platform/sprites/BaseSprite.hpp"
#include "platform/sprites/DynamicFont.hpp"
#include "platform/sprites/GlyphSource.hpp"
#include "platform/sprites/SpriteCollection.hpp"
#include "platform/sprites/SpriteDefinition.hpp"
#include "core/money_format.hpp"
#include "tests/ui/controls/ButtonTestSupport.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/ContextButton.hpp"
#include "ui/controls/CounterButton.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/SimpleCounter.hpp"
#include "ui/controls/TitledCounter.hpp"
#include "ui/text/TextLabel.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace Alpha::test {
namespace {

using platform::Vector2;
using platform::Vector3;
using States = KButton::States;

// Every glyph is `advance` pixels wide, so a caption's width is its length times that.
class FixedGlyphSource : public platform::GlyphSource {
public:
    explicit FixedGlyphSource(int advance) : _advance(advance) {}
    platform::FaceMetrics Metrics(int size) override { return {size, size * 3 / 4}; }
    // Gives a full block for every character, spaces included, so no character is missing or
    // narrower than the rest.
    std::optional<platform::GlyphBitmap> Render(char32_t c, int size) override {
        (void)c;
        platform::GlyphBitmap glyph;
        glyph.image = platform::Image(_advance, size, {255, 255, 255, 255});
        glyph.maxX = _advance;
        // Places the block a quarter below the baseline and the rest above: size 36 gives -9 to
        // 27, and the height still adds up to the size.
        glyph.minY = -size / 4;
        glyph.maxY = size - size / 4;
        glyph.advance = _advance;
        return glyph;
    }

private:
    int _advance;
};

// Captions of 20 units per character at font size 36 and 30, a 50 x 40 "ButtonCounter"
// badge and a 40 x 40 "Icon" in the Gameplay atlas.
class CountersTest : public ButtonTest {
protected:
    // Runs after the base fixture's constructor and registers the Gameplay atlas again under the
    // same key, so these tests see this atlas and not the one with "Button" and "Plain".
    CountersTest() {
        for (const char* font : {"Fonts/MyriadPro", "Fonts/Stavrel"}) {
            engine.Resources().Register(font, std::make_shared<platform::DynamicFont>(
                                                  font, std::make_unique<FixedGlyphSource>(20), 16));
        }
        // Twice as wide as the base fixture's page, because the hint sprites reach to 122 + 96 =
        // 218.
        const platform::Image page(256, 128, {255, 255, 255, 255});
        const auto sprite = AtlasSprite;
        platform::SpriteDefinition rect = sprite("Rect", 0, 32, 32);
        rect.borderLeft = rect.borderBottom = rect.borderRight = rect.borderTop = 0.25f;
        engine.Resources().Register(
            Atlases::Gameplay,
            std::make_shared<platform::SpriteCollection>(
                "Gameplay", page,
                std::vector<platform::SpriteDefinition>{rect, sprite("ButtonCounter", 32, 50, 40),
                                                        sprite("Icon", 82, 40, 40), sprite("Hint", 122, 96, 96),
                                                        sprite("HintInactive", 122, 96, 96)}));
        // The cache is reached through a static call and outlives a single test. Emptying it here
        // and in the destructor keeps materials made for one test's fonts out of the next.
        TextLabel::CachedMaterials().Reset();
    }
    ~CountersTest() override { TextLabel::CachedMaterials().Reset(); }
};

TEST_F(CountersTest, ASimpleCounterCentresItsBadgeAndCaption) {
    SimpleCounter& counter = Make<SimpleCounter>("Rest");
    counter.Load(3, "Rest", true);
    EXPECT_FLOAT_EQ(counter.Caption()->Size().x, 80.0f);
    // Badge 50, gap 10 and caption 4 x 20 = 80 make 140, running from -70 to 70. The badge's
    // centre is then at -45 and the caption's at 30.
    EXPECT_EQ(counter.Badge()->transform().LocalPosition(), Vector3(-45, 0, 0));
    EXPECT_EQ(counter.Caption()->transform().LocalPosition(), Vector3(30, 3, -2));
    EXPECT_FLOAT_EQ(counter.Size().x, 140.0f);
    EXPECT_FLOAT_EQ(counter.Size().y, std::max(40.0f, counter.Caption()->Size().y));
    EXPECT_EQ(counter.Counter()->Text(), "3");
    counter.UpdateCounter(12);
    EXPECT_EQ(counter.Counter()->Text(), "12");
    EXPECT_THROW(counter.SetSize({1, 1}), platform::NotImplementedError);

    SimpleCounter& left = Make<SimpleCounter>("Left");
    left.Load(1, "Rest", false);
    // Without centring the row starts at 0: the badge's centre lies at 25, and the left-aligned
    // caption begins after the gap at 50 + 10 = 60.
    EXPECT_EQ(left.Badge()->transform().LocalPosition(), Vector3(25, 0, 0));
    EXPECT_EQ(left.Caption()->transform().LocalPosition(), Vector3(60, 3, -2));
    EXPECT_EQ(left.Caption()->HorizontalAlignment(), HorizontalAlignment::Left);

    SimpleCounter& bare = Make<SimpleCounter>("Bare");
    EXPECT_THROW(bare.Load(), platform::NotImplementedError);
}

TEST_F(CountersTest, AContextButtonIsWideEnoughForIconAndCaptionAndNeverShrinks) {
    // "ABCDE" is 5 x 20 = 100 wide at size 30 (missing keys show themselves).
    ContextButton& button = Make<ContextButton>("Context");
    button.Load("Icon", "ABCDE");
    EXPECT_EQ(button.Text(), "ABCDE");
    EXPECT_EQ(button.Size(), Vector2(200, 75));
    EXPECT_EQ(button.NormalColor(), Palette::ButtonsGray);
    // Icon 40, gap 12 and caption 100 make 152, centred from -76 to 76: the icon's centre is at
    // -56 and the caption's at 26.
    EXPECT_EQ(button.Icon->transform().LocalPosition(), Vector3(-56, 0, -0.1f));
    EXPECT_EQ(button.Label()->transform().LocalPosition(), Vector3(26, 0, -2));

    ContextButton& wide = Make<ContextButton>("Wide");
    // Larger than this content needs, so Load must keep it.
    wide.SetSize({300, 90});
    wide.Load("Icon", "ABCDE");
    EXPECT_EQ(wide.Size(), Vector2(300, 90));
    wide.SetColor({1, 1, 1, 0.5f});
    EXPECT_FLOAT_EQ(wide.Icon->Color().a, 0.5f);
    EXPECT_THROW(Make<ContextButton>("Bare").Load(), platform::NotSupportedError);
}

TEST_F(CountersTest, ACounterButtonsBadgeGreysWhenDisabledAndHidesOnce) {
    CounterButton& button = Placed<CounterButton>("Hints");
    button.Load("Hint");
    ASSERT_NE(button.Badge(), nullptr);
    // 48 is half of the 96-unit sprite, so the badge is centred on the button's right edge.
    EXPECT_EQ(button.Badge()->transform().LocalPosition(), Vector3(48, -32, -0.1f));
    EXPECT_EQ(button.Badge()->Sprite()->Color(), Palette::LightGreen);
    // The state reaches the badge too: it turns grey together with the change to the inactive
    // sprite, and gets its green back with the normal state.
    button.SetState(States::Disabled());
    EXPECT_EQ(button.Badge()->Sprite()->Color(), Palette::MiddleGray);
    EXPECT_EQ(button.Sprite()->CurrentSprite()->name, "HintInactive");
    button.SetState(States::Normal());
    EXPECT_EQ(button.Badge()->Sprite()->Color(), Palette::LightGreen);

    int hidden = 0;
    button.Hide([&] { ++hidden; });
    // Asked again while the first hide is still running: one callback in total may come, not two.
    button.Hide([&] { ++hidden; });
    // Eight frames of 0.25 s give the animation 2 s to finish.
    Frames(8);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(button.Hided);
    EXPECT_FLOAT_EQ(button.transform().LocalScale().x, 0.0f);
    button.Show();
    Frames(8);
    EXPECT_FALSE(button.Hided);
    EXPECT_FLOAT_EQ(button.transform().LocalScale().x, 1.0f);

    button.DisableCounter();
    // The badge's object is switched off, not removed, so Badge() still returns it.
    EXPECT_FALSE(button.Badge()->Object().ActiveSelf());
}

TEST_F(CountersTest, ATitledCounterIsFormattedFromTheFirstFrame) {
    TitledCounter& counter = Make<TitledCounter>("Income");
    // The value and title are set before Load, and no frame is run afterwards: the text must be
    // formatted by the time Load returns.
    counter.SetValue(1500000);
    counter.TitleText = "Income";
    counter.Load();
    EXPECT_EQ(counter.Label->Text(), Help::FormatMoney(1500000));
    EXPECT_EQ(counter.Title()->Text(), "Income");
    EXPECT_EQ(counter.Title()->transform().LocalPosition(), Vector3(0, 20, 0));
    const Vector2 size = counter.Size();
    // The height is that of both texts plus 20, the same distance by which the title sits above
    // the centre.
    EXPECT_FLOAT_EQ(size.y, counter.GetTextHeight() + counter.GetTitleHeight() + 20.0f);
}

}  // namespace
}  // namespace Alpha::test
