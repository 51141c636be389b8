/*
 * Parses recipe text into sounds, block by block. A header line opens a Block, the lines below
 * feed either its layers or its MusicScore, and the next header or the end of the text closes it
 * into one recipe per path. Inner functions throw RecipeError without a place; Parse catches it
 * and adds the source and line.
 */
#include "tools/SoundRecipe.hpp"

#include "platform/io/errors.hpp"
#include "tools/MusicScore.hpp"
#include "tools/pitch_names.hpp"
#include "tools/recipe_words.hpp"
#include "tools/voice_settings.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>

namespace tools {
namespace {

// A block being read: its header's settings and, for music, the score.
struct Block {
    // The header's line, used for errors that show only once the block is complete, such as a
    // sound without layers.
    int line = 0;
    std::vector<std::string> paths;
    SoundRecipe recipe;
    // Null for a sound; Parse goes by this to decide how the block's lines are read.
    std::unique_ptr<MusicScore> score;
    float delay = 0.25f;  // as written: seconds, or beats for music
    float tempo = 100.0f;
};

// Steps, beats and swing go out by reference because the score can be built only after the whole
// header is read. A music-only key on a sound falls through to the unknown setting error.
void ApplyBlockSetting(Block& block, const std::string& key, const std::string& value, float& steps,
                       float& beats, float& swing) {
    SoundRecipe& recipe = block.recipe;
    if (key == "gain") {
        recipe.gain = Number(key, value, 0.01f, 0.85f);
    } else if (key == "seconds") {
        recipe.seconds = Number(key, value, 0.001f, 600.0f);
    } else if (key == "room") {
        recipe.room = Number(key, value, 0.0f, 1.0f);
    } else if (key == "delay") {
        block.delay = Number(key, value, 0.001f, 4.0f);
    } else if (key == "feedback") {
        recipe.feedback = Number(key, value, 0.0f, 0.9f);
    } else if (key == "drive") {
        recipe.drive = Number(key, value, 0.0f, 10.0f);
    } else if (key == "loop") {
        recipe.loop = Number(key, value, 0.0f, 1.0f) > 0.5f;
    } else if (recipe.music && key == "tempo") {
        block.tempo = Number(key, value, 20.0f, 300.0f);
    } else if (recipe.music && key == "steps") {
        steps = Number(key, value, 1.0f, 16.0f);
    } else if (recipe.music && key == "beats") {
        beats = Number(key, value, 1.0f, 16.0f);
    } else if (recipe.music && key == "swing") {
        swing = Number(key, value, 0.0f, 0.5f);
    } else if (recipe.music && key == "humanize") {
        recipe.humanize = Number(key, value, 0.0f, 0.05f);
    } else {
        throw RecipeError("unknown setting '" + key + "'");
    }
}

Block OpenBlock(const std::vector<std::string>& words, int line) {
    Block block;
    block.line = line;
    block.recipe.music = words[0] == "music";
    // A '=' in the second word means the path was left out and a setting stands in its place.
    if (words.size() < 2 || words[1].find('=') != std::string::npos) {
        throw RecipeError("a " + words[0] + " needs a resource path");
    }
    block.paths = ExpandBraces(words[1]);
    // Set before the settings are read, so that a header can still override them, for instance
    // with loop=0.
    if (block.recipe.music) {
        block.recipe.loop = true;
        block.recipe.humanize = 0.006f;
    }
    float steps = 4.0f;
    float beats = 4.0f;
    float swing = 0.0f;
    std::set<std::string> seen;
    for (std::size_t i = 2; i < words.size(); ++i) {
        const auto [key, value] = KeyValue(words[i]);
        if (!seen.insert(key).second) {
            throw RecipeError("setting '" + key + "' given twice");
        }
        ApplyBlockSetting(block, key, value, steps, beats, swing);
    }
    if (block.recipe.music) {
        block.score = std::make_unique<MusicScore>(block.tempo, static_cast<int>(steps), static_cast<int>(beats), swing);
    }
    return block;
}

// Gathers all settings first and makes the notes afterwards, so the order of the words on the line
// does not matter.
SoundRecipe::Track ReadLayer(const std::vector<std::string>& words) {
    if (words[0] != "layer") {
        throw RecipeError("a sound's lines are layers, not '" + words[0] + "'");
    }
    SoundRecipe::Track track;
    SoundRecipe::Voice& voice = track.voice;
    double at = 0.0;
    double seconds = 0.2;
    std::optional<double> step;
    int repeat = 1;
    std::vector<std::vector<float>> rows;
    bool pitched = false;
    std::set<std::string> seen;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const auto [key, value] = KeyValue(words[i]);
        if (!seen.insert(key).second) {
            throw RecipeError("setting '" + key + "' given twice");
        }
        if (key == "at") {
            at = Number(key, value, 0.0f, 600.0f);
        } else if (key == "seconds") {
            seconds = Number(key, value, 0.001f, 600.0f);
        } else if (key == "step") {
            step = Number(key, value, 0.001f, 600.0f);
        } else if (key == "repeat") {
            repeat = static_cast<int>(Number(key, value, 1.0f, 64.0f));
        } else if (key == "notes") {
            for (const std::string& note : Split(value, ',')) {
                // Each entry becomes a row of pitches that sound together: several for a chord,
                // one for a single note.
                rows.push_back(LooksLikeNote(note) ? ChordPitches(note) : std::vector<float>{PitchValue(key, note)});
            }
        } else if (ApplyVoiceSetting(voice, key, value)) {
            pitched = pitched || key == "freq" || key == "to";
        } else {
            throw RecipeError("unknown setting '" + key + "'");
        }
    }
    if (pitched && !rows.empty()) {
        throw RecipeError("notes cannot be combined with freq or to");
    }
    // Without a step, each row starts when the one before it stops being held.
    const double interval = step.value_or(seconds);
    if (rows.empty()) {
        // With no notes given, the voice's own pitch fills one row per repeat, so repeat=3 becomes
        // three identical rows.
        rows.assign(static_cast<std::size_t>(repeat), {voice.freq});
    } else if (repeat > 1) {
        throw RecipeError("repeat plays a tone again, not notes");
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (const float pitch : rows[i]) {
            SoundRecipe::Note note;
            // All pitches of a row share its start: at=0.5 with step=0.1 puts three rows at 0.5,
            // 0.6 and 0.7 seconds.
            note.start = at + interval * static_cast<double>(i);
            note.length = seconds;
            note.pitch = pitch;
            // A target pitch wins over bend. Otherwise bend=12 doubles the pitch, bend=-12 halves
            // it, and 0 leaves it steady.
            note.pitchEnd = voice.to > 0.0f ? voice.to : pitch * static_cast<float>(std::pow(2.0, voice.bend / 12.0));
            if (!voice.vowels.empty()) {
                // Picked by row, so a chord sings one vowel; "ae" over three rows gives a, e, a.
                note.vowel = voice.vowels[i % voice.vowels.size()];
            }
            track.notes.push_back(note);
        }
    }
    return track;
}

// The block's sounds, one per path.
std::vector<SoundRecipe> CloseBlock(Block& block) {
    SoundRecipe& recipe = block.recipe;
    if (block.score) {
        recipe.tracks = block.score->Tracks();
        // Beats into seconds: a delay of 0.75 at tempo 84 is 0.75 * 60 / 84, about 0.54 seconds.
        recipe.delay = block.delay * 60.0 / block.tempo;
        // Zero can only mean that no length was written, as the setting starts at 0.001.
        if (recipe.seconds == 0.0) {
            recipe.seconds = block.score->Seconds();
        }
    } else {
        recipe.delay = block.delay;
        if (recipe.tracks.empty()) {
            throw RecipeError("the sound has no layer");
        }
    }
    std::vector<SoundRecipe> recipes;
    for (const std::string& path : block.paths) {
        recipes.push_back(recipe);
        recipes.back().path = path;
    }
    return recipes;
}

}  // namespace

float SoundRecipe::Sweep::At(double progress) const {
    // Equal steps of progress multiply the value by equal factors: 300 to 900 passes about 520
    // halfway, not 600. It divides by `from`, so the result has meaning only for a sweep that is
    // on.
    return static_cast<float>(from * std::pow(to / from, std::clamp(progress, 0.0, 1.0)));
}

std::vector<SoundRecipe> SoundRecipe::Parse(std::string_view text, std::string_view source) {
    std::vector<SoundRecipe> recipes;
    std::set<std::string> paths;
    std::optional<Block> block;
    int lineNumber = 0;
    const auto fail = [&source](int line, const std::string& message) {
        throw platform::FormatError(std::string(source) + ":" + std::to_string(line) + ": " + message);
    };
    // Does nothing before the first header, so it can be called at every header. Duplicate paths
    // are checked across all blocks and reported at the header, where the path is written.
    const auto close = [&]() {
        if (!block) {
            return;
        }
        try {
            for (SoundRecipe& recipe : CloseBlock(*block)) {
                if (!paths.insert(recipe.path).second) {
                    throw RecipeError("the sound " + recipe.path + " is made twice");
                }
                recipes.push_back(std::move(recipe));
            }
        } catch (const RecipeError& error) {
            fail(block->line, error.message);
        }
        block.reset();
    };
    for (const std::string& line : Split(text, '\n')) {
        ++lineNumber;
        const std::vector<std::string> words = Words(line);
        if (words.empty() || words[0].front() == '#') {
            continue;
        }
        try {
            if (words[0] == "sound" || words[0] == "music") {
                // The previous block must be finished before the new one takes its place.
                close();
                block = OpenBlock(words, lineNumber);
            } else if (!block) {
                throw RecipeError("'" + words[0] + "' outside a sound or music block");
            } else if (block->score) {
                block->score->Read(words);
            } else {
                block->recipe.tracks.push_back(ReadLayer(words));
            }
        } catch (const RecipeError& error) {
            fail(lineNumber, error.message);
        }
    }
    // The last block has no header after it to close it.
    close();
    return recipes;
}

}  // namespace tools
