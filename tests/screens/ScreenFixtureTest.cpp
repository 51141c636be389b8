/*
 * Tests the screen fixture itself, on which the other screen tests rest. One test runs at three
 * screen shapes and checks that the scene sees the right aspect, that taps land where they are
 * aimed and that the lookups by path read back what was set. The other checks the records of
 * sounds and achievement advances.
 */
#include "core/profile/AchievementProgress.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "tests/support/ScreenFixture.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace Alpha::test {
namespace {

struct ShapeCase {
    Testing::ScreenShape shape;
    float aspect;
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.shape.name;
}

class ScreenFixtureShapeTest : public Testing::ScreenFixture, public ::testing::WithParamInterface<ShapeCase> {
protected:
    ScreenFixtureShapeTest() : ScreenFixture(GetParam().shape) {}
};

TEST_P(ScreenFixtureShapeTest, TheSceneSeesTheShapesAspectAndTapsLandWhereAsked) {
    const platform::Vector3 visible = Help::TargetScreenSize();
    // The tolerance is far smaller than the gaps between the shapes, whose aspects are about
    // 0.563, 0.461 and 0.75, so one cannot pass for another.
    EXPECT_NEAR(visible.x / visible.y, GetParam().aspect, 1e-3f);
    auto& button = platform::SceneObject::Create("Menu").AddComponent<KSpriteButton>();
    button.CollectionPath = Atlases::Gameplay;
    button.NormalSpritePath = "Button";
    button.SetNormalColor(Palette::Teal);
    // Measured from the visible left edge, which moves with the shape, so the button stays 100
    // units inside the screen.
    button.transform().SetPosition({Help::TargetScreenZero().x + 100, 100, 0});
    // The atlas, sprite, colour and position are set before Load, which builds the button from
    // them.
    button.Load();
    auto& caption = platform::SceneObject::Create("Caption", &button.Object()).AddComponent<KText>();
    caption.FontPath = "Fonts/MyriadPro";
    caption.SetText("Play");
    caption.Load();
    int presses = 0;
    button.OnPressed.Add([&](KButton&) { ++presses; });

    TapObject("Menu");
    // Aimed 300 units to the right of the button's centre, clear of it. The count must stay at 1,
    // so a fixture that ignored the tap's place would fail.
    Tap({button.transform().Position().x + 300, 100});
    EXPECT_EQ(presses, 1) << "only the tap on the button presses it";
    EXPECT_EQ(TextAt("Menu/Caption"), "Play");
    EXPECT_EQ(SpriteAt("Menu"), "Button");
    EXPECT_EQ(ColorAt("Menu"), Palette::Teal);
    EXPECT_TRUE(ActiveAt("Menu/Caption"));
    EXPECT_FALSE(Exists("Menu/Nothing"));
}

// The aspects are written out by hand and not taken from the shapes, so a wrong shape cannot
// confirm itself.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenFixtureShapeTest,
                         ::testing::Values(ShapeCase{Testing::DesignShape, 640.0f / 1136.0f},
                                           ShapeCase{Testing::PhoneShape, 640.0f / 1387.0f},
                                           ShapeCase{Testing::TabletShape, 0.75f}),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) {
                             return std::string(info.param.shape.name);
                         });

class ScreenFixtureTest : public Testing::ScreenFixture {};

TEST_F(ScreenFixtureTest, RecordsSoundsAndAchievementAdvances) {
    SoundManager::Instance()->PlaySfx("Audio/SFX/ui_click");
    // The sound is looked for after a frame has run.
    Frames(1);
    EXPECT_EQ(Played("Audio/SFX/ui_click"), 1);
    EXPECT_EQ(SoundsPlayed().back(), "Audio/SFX/ui_click");
    AchievementProgress::IncreaseBy("Revolutionary", 2);
    // One entry of 2, not two entries of 1. The size is asserted first because the next line reads
    // element 0.
    ASSERT_EQ(AchievementAdvances().size(), 1u);
    EXPECT_EQ(AchievementAdvances()[0], (std::pair<std::string, int>{"Revolutionary", 2}));
}

}  // namespace
}  // namespace Alpha::test
