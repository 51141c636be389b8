/*
 * Pins entries of the palette, atlas and audio tables, so an accidental edit to a colour or path
 * fails here. No scene is needed; the only shared state is the random generator, which the variant
 * test seeds itself.
 */
#include "platform/engine/Random.hpp"
#include "ui/Atlases.hpp"
#include "ui/Audio.hpp"
#include "ui/Palette.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Alpha {
namespace {

TEST(PaletteTest, NamedColoursKeepTheirChannels) {
    EXPECT_EQ(Palette::VungleGreen, platform::Color(78 / 255.0f, 157 / 255.0f, 7 / 255.0f, 1.0f));
    EXPECT_EQ(Palette::Leader, Palette::LightYellow);
    // Built from PlagueGreen's channels, so the fog must follow if the green changes.
    EXPECT_EQ(Palette::PlagueFog, platform::Color(Palette::PlagueGreen.r, Palette::PlagueGreen.g,
                                                  Palette::PlagueGreen.b, 0.6f));
    EXPECT_EQ(Palette::WhiteTransparent, platform::Color(1, 1, 1, 0));
    EXPECT_EQ(Palette::Fog.a, 0.65f);
    EXPECT_EQ(Palette::SkinColors[3], platform::Color(0.518f, 0.443f, 0.408f));
}

TEST(AtlasesTest, AScenarioAtlasCarriesItsNumberTwice) {
    EXPECT_EQ(Atlases::Scenario(3), "Atlases/Scenarios/Scenario3/Scenario3");
    // Gameplay is a C string, so the characters are compared rather than the pointers.
    EXPECT_STREQ(Atlases::Gameplay, "Atlases/Gameplay/Gameplay");
}

TEST(AudioTest, RandomVariantsStayInTheirRangeAndRepeatUnderASeed) {
    std::set<std::string> flips;
    std::set<std::string> themes;
    platform::Random::InitState(7);
    std::string firstRun;
    for (int i = 0; i < 200; ++i) {
        flips.insert(Audio::FlipSfx());
        const std::string theme = Audio::CombatBgm();
        themes.insert(theme);
        // The last character, 1 or 2, identifies the theme, so the run becomes a 200-character
        // record of the choices.
        firstRun += theme.back();
    }
    EXPECT_EQ(flips, (std::set<std::string>{"Audio/SFX/ui_icon_fold1", "Audio/SFX/ui_icon_fold2",
                                            "Audio/SFX/ui_icon_fold3"}));
    EXPECT_EQ(themes, (std::set<std::string>{"Audio/BGM/combat_theme_1", "Audio/BGM/combat_theme_2"}));

    platform::Random::InitState(7);
    std::string secondRun;
    // The flip result is dropped, but the call must stay: it uses up the same random draws as in
    // the first run, keeping the themes in step.
    for (int i = 0; i < 200; ++i) {
        (void)Audio::FlipSfx();
        secondRun += Audio::CombatBgm().back();
    }
    EXPECT_EQ(firstRun, secondRun);
}

TEST(AudioTest, TheTableListsEveryPathOnce) {
    // A set drops duplicates, so equal sizes mean that no path occurs twice.
    std::set<std::string_view> paths(Audio::All().begin(), Audio::All().end());
    EXPECT_EQ(paths.size(), Audio::All().size());
    EXPECT_EQ(Audio::All().front(), Audio::MainMenuBgm);
    EXPECT_EQ(Audio::All().back(), "Audio/Cards/Abilities/blizzard");
    EXPECT_STREQ(Audio::NotAvailableSfx, "Audio/SFX/ui_can_not_select");
}

}  // namespace
}  // namespace Alpha
