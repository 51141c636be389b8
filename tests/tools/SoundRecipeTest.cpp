/*
 * Follows a sound from its text to a playable clip: recipe text is parsed into tracks of notes,
 * the notes are synthesised into 16-bit samples, and the samples are encoded as a WAV that the
 * audio platform decodes. The early tests stop at the parsed notes and at the errors bad text
 * raises, so a fault there shows before any sound is made. The later ones measure the samples for
 * silence at the ends, peak level, repeatability and a seamless loop. The last one parses the
 * game's own recipe folder, and so depends on those files as well as on the code.
 */
#include "tools/SoundRecipe.hpp"

#include "platform/audio/AudioClip.hpp"
#include "platform/io/errors.hpp"
#include "tools/sound_synthesis.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace tools {
namespace {

// Equal temperament: twelve semitones double the frequency, and A4 is 440 Hz. Hz(-9) is C4 at
// about 261.63 Hz, Hz(-6) the E flat above it at about 311.13, Hz(2) the B above A4 at about
// 493.88.
float Hz(int semitonesFromA4) {
    return static_cast<float>(440.0 * std::pow(2.0, semitonesFromA4 / 12.0));
}

TEST(SoundRecipeTest, ReadsASoundsLayersAndExpandsBraces) {
    // The input also carries a comment line, a blank line and one header ending in a carriage
    // return, none of which may reach the parsed values. The braces in the path make two recipes
    // out of one block, in the order of the choices.
    const auto recipes = SoundRecipe::Parse(
        "# a comment\n"
        "\n"
        "sound Audio/SFX/fold{1,2} gain=0.6 room=0.3 delay=0.1\r\n"
        "    layer wave=square freq=1400 to=900 seconds=0.06 release=0.04 lowpass=300>2000 reverb=0.2\n"
        "    layer wave=saw notes=C4,A4,C4:m step=0.1 at=0.05 vowels=ao jitter=1 detune=12\n",
        "sfx.txt");
    ASSERT_EQ(recipes.size(), 2u);
    EXPECT_EQ(recipes[0].path, "Audio/SFX/fold1");
    EXPECT_EQ(recipes[1].path, "Audio/SFX/fold2");
    const SoundRecipe& fold = recipes[0];
    EXPECT_FALSE(fold.music);
    EXPECT_FALSE(fold.loop);
    EXPECT_EQ(fold.gain, 0.6f);
    EXPECT_EQ(fold.room, 0.3f);
    EXPECT_NEAR(fold.delay, 0.1, 1e-6);
    ASSERT_EQ(fold.tracks.size(), 2u);
    const SoundRecipe::Track& tone = fold.tracks[0];
    EXPECT_EQ(tone.voice.wave, SoundRecipe::Wave::Square);
    EXPECT_EQ(tone.voice.reverb, 0.2f);
    EXPECT_EQ(tone.voice.lowpass.from, 300.0f);
    EXPECT_EQ(tone.voice.lowpass.to, 2000.0f);
    ASSERT_EQ(tone.notes.size(), 1u);
    EXPECT_EQ(tone.notes[0].pitch, 1400.0f);
    EXPECT_EQ(tone.notes[0].pitchEnd, 900.0f);
    EXPECT_NEAR(tone.notes[0].length, 0.06, 1e-6);
    const SoundRecipe::Track& sung = fold.tracks[1];
    // C4, A4, then the three notes of C minor together.
    ASSERT_EQ(sung.notes.size(), 5u);
    EXPECT_NEAR(sung.notes[0].pitch, Hz(-9), 0.01);
    EXPECT_NEAR(sung.notes[1].pitch, 440.0f, 0.01);
    // The chord's middle note: a minor third is three semitones above the root, and C4 is -9, so
    // -9 + 3 = -6.
    EXPECT_NEAR(sung.notes[3].pitch, Hz(-6), 0.01);
    // A note starts at `at` plus its place in the list times `step`: 0.05 + 1 * 0.1 = 0.15. The
    // chord is one entry, the third, so its last note still starts at 0.05 + 2 * 0.1 = 0.25.
    EXPECT_NEAR(sung.notes[1].start, 0.15, 1e-6);
    EXPECT_NEAR(sung.notes[4].start, 0.25, 1e-6);
    EXPECT_EQ(sung.notes[0].vowel, 'a');
    EXPECT_EQ(sung.notes[1].vowel, 'o');
    // Two vowels for three entries: the list starts over, so the chord sings 'a' again.
    EXPECT_EQ(sung.notes[2].vowel, 'a');
}

TEST(SoundRecipeTest, PlaysAScoresPatternsThroughItsArrangement) {
    // 120 beats a minute, two steps a beat, two beats a bar: a step is 0.25 s, a bar 1 s.
    const auto recipes = SoundRecipe::Parse(
        "music Audio/BGM/x tempo=120 steps=2 beats=2 humanize=0\n"
        "    instrument drum freq=100 to=50\n"
        "    instrument keys wave=triangle vowels=aei\n"
        "    pattern beat x . X o\n"
        "    pattern line A4 - | C5:m .\n"
        "    section one bars=1\n"
        "        drum beat\n"
        "    section two bars=2\n"
        "        keys line line+2 lowpass=100>400\n"
        "    arrange one two\n",
        "music.txt");
    ASSERT_EQ(recipes.size(), 1u);
    const SoundRecipe& music = recipes[0];
    EXPECT_TRUE(music.music);
    EXPECT_TRUE(music.loop);
    // The arrangement plays section one for 1 bar and section two for 2 bars, at 1 s a bar.
    EXPECT_NEAR(music.seconds, 3.0, 1e-9);
    ASSERT_EQ(music.tracks.size(), 2u);
    const std::vector<SoundRecipe::Note>& hits = music.tracks[0].notes;
    // Four steps but three hits, since the dot is a rest. The dot still takes its step, so the X
    // falls on step 2, at 2 * 0.25 = 0.5 s.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[1].start, 0.5, 1e-9);
    // The pattern's marks hold no pitch, so a hit takes the instrument's own sweep from 100 to 50.
    EXPECT_EQ(hits[1].pitch, 100.0f);
    EXPECT_EQ(hits[1].pitchEnd, 50.0f);
    // The marks differ in loudness: X is an accent above x, and o is softer than x. Only the order
    // is checked, so the exact levels may be tuned freely.
    EXPECT_GT(hits[1].velocity, hits[0].velocity);
    EXPECT_LT(hits[2].velocity, hits[0].velocity);
    const std::vector<SoundRecipe::Note>& keys = music.tracks[1].notes;
    // In bar 2: A4 held two steps, then C minor; in bar 3 the same a tone up.
    ASSERT_EQ(keys.size(), 8u);
    // Section two begins after the one bar of section one. The eight notes are one A4 and three
    // chord notes in each of its two bars.
    EXPECT_NEAR(keys[0].start, 1.0, 1e-9);
    EXPECT_NEAR(keys[0].length, 0.5, 1e-9);
    // The bar sign in the pattern takes no time: A4 and its hold fill steps 0 and 1, so the chord
    // is on step 2, at 1.0 + 2 * 0.25 = 1.5 s.
    EXPECT_NEAR(keys[1].start, 1.5, 1e-9);
    EXPECT_NEAR(keys[1].length, 0.25, 1e-9);
    // The first note of the second bar: line+2 moves the pattern's A4 up two semitones.
    EXPECT_NEAR(keys[4].pitch, Hz(2), 0.01);
    // A vowel a word: the chord's notes sing one together.
    EXPECT_EQ(keys[0].vowel, 'a');
    EXPECT_EQ(keys[1].vowel, 'e');
    EXPECT_EQ(keys[3].vowel, 'e');
    // The vowels run on from one pattern to the next instead of starting over: A4 and the chord
    // used 'a' and 'e', so the transposed A4 gets 'i'.
    EXPECT_EQ(keys[4].vowel, 'i');
    // The section's sweep, each note taking its stretch of it.
    EXPECT_NEAR(keys[0].lowpass.from, 100.0f, 0.01);
    // The sweep is geometric over the section's 2 s, a factor of 4 in all. The first note lasts
    // 0.5 s, a quarter of the section, so it ends at 100 * 4^0.25, about 141.4.
    EXPECT_NEAR(keys[0].lowpass.to, 100.0f * std::pow(4.0f, 0.25f), 0.01);
    // This note starts 1 s into the 2 s section, so it begins at 100 * 4^0.5 = 200.
    EXPECT_NEAR(keys[4].lowpass.from, 200.0f, 0.01);
}

TEST(SoundRecipeTest, ReportsTheLineOfAnError) {
    // Each text is paired with a part of the message it must raise. A part is enough, so the
    // wording around it can change without touching the table.
    const std::pair<const char*, const char*> cases[] = {
        {"sound a\n layer wave=hum", "unknown wave 'hum'"},
        {"sound a\n layer freq=abc", "freq: 'abc' is not a number"},
        {"sound a\n layer freq=5", "freq: 5 is outside 20 to 11000"},
        {"sound a\n layer freq=H4", "'H4' is not a number"},
        {"sound a\n layer notes=C4:xyz", "unknown chord quality 'xyz'"},
        {"sound a gain=1.5\n layer", "gain: 1.5 is outside"},
        {"sound a\n layer volume=1", "unknown setting 'volume'"},
        {"sound a\n layer seconds", "'seconds' is not key=value"},
        {"sound a\n layer gain=0.1 gain=0.2", "setting 'gain' given twice"},
        {"sound a\n layer notes=C4,D4 freq=100", "notes cannot be combined"},
        {"sound a\n layer vowels=axe", "vowels: 'axe'"},
        {"sound a", "the sound has no layer"},
        {"layer freq=100", "'layer' outside a sound or music block"},
        {"sound a{1,2\n layer", "unclosed '{'"},
        {"sound a{1,}\n layer", "an empty choice"},
        {"sound a}\n layer", "'}' without '{'"},
        {"sound b{1,2}\n layer\nsound b2\n layer", "the sound b2 is made twice"},
        {"music m\n pattern p x\n section s bars=1\n drum p", "'drum' is no instrument"},
        {"music m\n instrument d\n section s bars=1\n d p", "no pattern p"},
        {"music m\n instrument d\n pattern p x y", "'y' is not a note"},
        {"music m\n instrument d\n pattern p x\n d p", "plays outside a section"},
        {"music m\n instrument d\n arrange s", "no section s"},
        {"music m\n instrument d", "the music arranges no section"},
        {"music m tempo=5", "tempo: 5 is outside"},
        {"sound m tempo=90\n layer", "unknown setting 'tempo'"},
    };
    for (const auto& [lines, message] : cases) {
        SCOPED_TRACE(lines);
        try {
            // The comment and the blank line in front put each case's first line on the third line
            // of the source.
            SoundRecipe::Parse(std::string("# first\n\n") + lines, "r.txt");
            // Reached when the bad text parsed without an exception, which would otherwise pass
            // unnoticed.
            ADD_FAILURE() << "parsed";
        } catch (const platform::FormatError& error) {
            const std::string what = error.what();
            EXPECT_EQ(what.rfind("r.txt:", 0), 0u) << what;
            EXPECT_NE(what.find(message), std::string::npos) << what;
        }
    }
}

// Takes the first recipe of the text. at() throws if there is none, so a text without a recipe
// fails the test instead of reading past the end.
SoundRecipe Parsed(const char* text) {
    return SoundRecipe::Parse(text, "test.txt").at(0);
}

TEST(SoundRecipeTest, ASoundStartsAndEndsSilentAtItsPeak) {
    const SoundRecipe recipe = Parsed(
        "sound Audio/SFX/x gain=0.5 room=0.4 drive=2\n"
        "    layer wave=saw detune=10 notes=A3,E4 step=0.1 seconds=0.1 noise=0.2 lowpass=2000>500 reverb=0.5\n");
    const SynthesisedSound sound = Synthesize(recipe);
    EXPECT_EQ(sound.channels, 1);
    // The second note starts at 0.1 s and lasts 0.1 s, so the notes alone end at 0.2 s. Anything
    // longer is the tail, which must also die away before 2 s.
    ASSERT_GT(sound.samples.size(), static_cast<std::size_t>(0.2 * SynthesisRate)) << "the reverb rings on";
    EXPECT_LT(sound.samples.size(), static_cast<std::size_t>(2.0 * SynthesisRate));
    // 200 of 32767 is about 0.6 % of full scale: a jump from or to silence at the ends would be
    // heard as a click.
    EXPECT_LE(std::abs(sound.samples.front()), 200);
    EXPECT_LE(std::abs(sound.samples.back()), 200);
    // The loudest sample may be negative, so samples are compared by magnitude.
    const auto peak = std::max_element(sound.samples.begin(), sound.samples.end(), [](std::int16_t a, std::int16_t b) {
        return std::abs(a) < std::abs(b);
    });
    // Gain sets the peak of the finished sound: 0.5 of full scale is about 16384, whatever the
    // noise, drive and reverb add on the way.
    EXPECT_NEAR(std::abs(*peak), 0.5 * 32767, 2);
    // The layer mixes in noise, so this holds only while the random numbers are the same on each
    // run.
    EXPECT_EQ(Synthesize(recipe).samples, sound.samples) << "the same recipe gives the same sound";
}

// A loop lasts exactly its length, and its last frame leads into its first as any frame
// into the next: the notes, echoes and reverb ringing past the end sound over the start.
TEST(SoundRecipeTest, MusicLoopsWithoutASeam) {
    const SoundRecipe recipe = Parsed(
        "music Audio/BGM/x tempo=120 gain=0.7 room=0.8 delay=0.5 feedback=0.5\n"
        "    instrument pad wave=saw detune=15 attack=0.01 release=0.8 reverb=0.6 echo=0.5\n"
        "    pattern p A3:m -*6 C4\n"
        "    section s bars=1\n"
        "        pad p\n"
        "    arrange s\n");
    const SynthesisedSound sound = Synthesize(recipe);
    EXPECT_EQ(sound.channels, 2);
    const std::size_t frames = sound.samples.size() / 2;
    // One bar at 120 beats a minute is four beats of 0.5 s, so 2 s. The release and echoes must
    // not lengthen it.
    ASSERT_EQ(frames, static_cast<std::size_t>(2 * SynthesisRate));
    for (std::size_t channel = 0; channel < 2; ++channel) {
        double steps = 0.0;
        for (std::size_t i = 1; i < frames; ++i) {
            // Stereo samples are interleaved, so neighbouring frames of one channel lie two
            // samples apart.
            const double step = sound.samples[2 * i + channel] - sound.samples[2 * (i - 1) + channel];
            steps += step * step;
        }
        const double seam = sound.samples[channel] - sound.samples[2 * (frames - 1) + channel];
        // The jump from the last frame to the first is held against three times the root mean
        // square of the ordinary steps, so the limit follows how lively the signal is.
        EXPECT_LE(std::abs(seam), 3.0 * std::sqrt(steps / (frames - 1))) << "channel " << channel;
        // A loop faded to silence at both ends would pass the seam check too. This one demands
        // that the tail is really folded onto the start.
        EXPECT_GT(std::abs(sound.samples[channel]), 100) << "the C rings over the start";
    }
}

TEST(SoundRecipeTest, TheWavFileLoadsAsAClipOfTheSoundsLength) {
    for (const bool stereo : {false, true}) {
        SynthesisedSound sound;
        sound.channels = stereo ? 2 : 1;
        // 2000 interleaved stereo samples and 1000 mono ones are both 1000 frames, and the clip
        // counts its length in frames.
        sound.samples.assign(stereo ? 2000 : 1000, 7);
        const auto clip = platform::AudioClip::Decode("Audio/SFX/x", EncodeWav(sound, SynthesisRate));
        EXPECT_EQ(clip->Frequency(), SynthesisRate);
        EXPECT_EQ(clip->Channels(), sound.channels);
        EXPECT_EQ(clip->Samples(), 1000);
    }
}

// The recipe sources of the game parse, and make every sound once.
TEST(SoundRecipeTest, TheGamesRecipesParse) {
    // Shared by the whole folder: Parse refuses a path made twice within one text, and this set
    // finds one made twice in different files.
    std::set<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(REGIME_SOUND_RECIPE_DIR)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // The file's path goes in as the source name, so a parse error says which file it came
        // from.
        for (const SoundRecipe& recipe : SoundRecipe::Parse(text, entry.path().string())) {
            EXPECT_TRUE(paths.insert(recipe.path).second) << recipe.path << " is made twice";
            EXPECT_TRUE(recipe.path.starts_with("Audio/")) << recipe.path;
            // Checked both ways: music must be under Audio/BGM/, and whatever is there must be
            // music.
            EXPECT_EQ(recipe.music, recipe.path.starts_with("Audio/BGM/")) << recipe.path;
        }
    }
    // Two paths known to exist, so an empty folder cannot pass.
    EXPECT_TRUE(paths.contains("Audio/SFX/ui_click"));
    EXPECT_TRUE(paths.contains("Audio/BGM/menu_theme"));
}

}  // namespace
}  // namespace tools
