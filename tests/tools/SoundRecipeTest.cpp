#include "tools/SoundRecipe.hpp"

#include "platform/audio/AudioClip.hpp"
#include "platform/io/errors.hpp"
#include "tools/sound_synthesis.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace tools {
namespace {

TEST(SoundRecipeTest, ReadsSettingsAndExpandsBraces) {
    const auto recipes = SoundRecipe::Parse(
        "# a comment\n"
        "\n"
        "Audio/SFX/ui_click  wave=square freq=1400 to=900 seconds=0.06 release=0.04 gain=0.4\r\n"
        "Audio/Scenarios/0/{en,ru}/{0,1}  wave=noise seconds=1 lowpass=900 noise=0.2 attack=0\n"
        "Audio/BGM/x notes=262,330 seconds=0.25\n",
        "sfx.txt");
    ASSERT_EQ(recipes.size(), 6u);
    const SoundRecipe& click = recipes[0];
    EXPECT_EQ(click.path, "Audio/SFX/ui_click");
    EXPECT_EQ(click.wave, SoundRecipe::Wave::Square);
    EXPECT_EQ(click.notes, std::vector<float>{1400.0f});
    EXPECT_EQ(click.to, 900.0f);
    EXPECT_EQ(click.seconds, 0.06f);
    EXPECT_EQ(click.release, 0.04f);
    EXPECT_EQ(click.attack, 0.005f);
    EXPECT_EQ(click.gain, 0.4f);
    std::vector<std::string> voices;
    for (std::size_t i = 1; i < 5; ++i) {
        voices.push_back(recipes[i].path);
        EXPECT_EQ(recipes[i].lowpass, 900.0f);
    }
    EXPECT_EQ(voices, (std::vector<std::string>{"Audio/Scenarios/0/en/0", "Audio/Scenarios/0/en/1",
                                                "Audio/Scenarios/0/ru/0", "Audio/Scenarios/0/ru/1"}));
    EXPECT_EQ(recipes[5].notes, (std::vector<float>{262.0f, 330.0f}));
}

TEST(SoundRecipeTest, ReportsTheLineOfAnError) {
    const std::pair<const char*, const char*> cases[] = {
        {"a wave=hum", "unknown wave 'hum'"},
        {"a freq=abc", "freq: 'abc' is not a number"},
        {"a freq=5", "freq: 5 is outside 20 to 11000"},
        {"a gain=1.5", "gain: 1.5 is outside"},
        {"a volume=1", "unknown setting 'volume'"},
        {"a seconds", "'seconds' is not key=value"},
        {"a gain=0.1 gain=0.2", "setting 'gain' given twice"},
        {"a notes=200,300 freq=100", "notes cannot be combined"},
        {"a{1,2", "unclosed '{'"},
        {"a{1,}", "an empty choice"},
        {"a}", "'}' without '{'"},
        {"b{1,2}\nb2", "the sound b2 is made twice"},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        try {
            SoundRecipe::Parse(std::string("ok\n") + line, "r.txt");
            ADD_FAILURE() << "parsed";
        } catch (const platform::FormatError& error) {
            const std::string what = error.what();
            EXPECT_EQ(what.rfind("r.txt:", 0), 0u) << what;
            EXPECT_NE(what.find(message), std::string::npos) << what;
        }
    }
}

TEST(SoundRecipeTest, SynthesisedNotesStartAndEndSilentAtTheRightLength) {
    SoundRecipe recipe;
    recipe.path = "Audio/BGM/loop";
    recipe.wave = SoundRecipe::Wave::Saw;
    recipe.notes = {220.0f, 330.0f, 440.0f};
    recipe.seconds = 0.5f;
    recipe.gain = 0.5f;
    recipe.noise = 0.3f;
    recipe.lowpass = 2000.0f;
    const std::vector<std::int16_t> samples = Synthesize(recipe);
    const std::size_t note = SynthesisRate / 2;
    ASSERT_EQ(samples.size(), 3 * note);
    for (std::size_t edge : {std::size_t{0}, note - 1, note, 3 * note - 1}) {
        EXPECT_LE(std::abs(samples[edge]), 200) << "at " << edge;
    }
    const auto peak = std::max_element(samples.begin(), samples.end(), [](std::int16_t a, std::int16_t b) {
        return std::abs(a) < std::abs(b);
    });
    EXPECT_GT(std::abs(*peak), 3000);
    EXPECT_LE(std::abs(*peak), 16384);
    EXPECT_EQ(Synthesize(recipe), samples) << "the same recipe gives the same sound";
}

TEST(SoundRecipeTest, TheWavFileLoadsAsAClipOfTheRecipesLength) {
    SoundRecipe recipe;
    recipe.path = "Audio/SFX/x";
    recipe.notes = {440.0f, 880.0f};
    recipe.seconds = 0.25f;
    const auto clip = platform::AudioClip::Decode(recipe.path, EncodeWav(Synthesize(recipe), SynthesisRate));
    EXPECT_EQ(clip->Frequency(), SynthesisRate);
    EXPECT_EQ(clip->Channels(), 1);
    // Two notes of 0.25 s, each rounded to the nearest frame: 5512.5 to 5513.
    EXPECT_EQ(clip->Samples(), 2 * 5513);
}

// The recipe sources of the game parse, make every sound once, and give clips that load.
TEST(SoundRecipeTest, TheGamesRecipesMakeLoadableSounds) {
    std::set<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(REGIME_SOUND_RECIPE_DIR)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (const SoundRecipe& recipe : SoundRecipe::Parse(text, entry.path().string())) {
            EXPECT_TRUE(paths.insert(recipe.path).second) << recipe.path << " is made twice";
            EXPECT_TRUE(recipe.path.starts_with("Audio/")) << recipe.path;
            const auto clip =
                platform::AudioClip::Decode(recipe.path, EncodeWav(Synthesize(recipe), SynthesisRate));
            EXPECT_GT(clip->Length(), 0.0f);
        }
    }
    EXPECT_TRUE(paths.contains("Audio/SFX/ui_click"));
    EXPECT_TRUE(paths.contains("Audio/BGM/menu_theme"));
}

}  // namespace
}  // namespace tools
