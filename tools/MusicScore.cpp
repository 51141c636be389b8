/*
 * Reads a piece of music one line of words at a time and turns it into timed notes, with one track
 * per instrument. Read files a line under the instruments, patterns, sections or arrangement;
 * names are looked up at once, so a line has to follow those it refers to. Mistakes are raised as
 * RecipeError. Tracks then walks the arrangement and has Play lay out the steps of each part from
 * its section's start time, while Seconds adds up the same section lengths.
 */
#include "tools/MusicScore.hpp"

#include "tools/pitch_names.hpp"
#include "tools/recipe_words.hpp"
#include "tools/voice_settings.hpp"

#include <cmath>

namespace tools {
namespace {

// A word with '=' is a setting, which is how ReadPart tells patterns from settings in any order.
bool IsName(const std::string& word) {
    return !word.empty() && word.find('=') == std::string::npos;
}

// Accented, soft or normal; Play calls it just for the three hit tokens, so the last value is that
// of "x".
float HitVelocity(const std::string& token) {
    if (token == "X") {
        return 1.0f;
    }
    return token == "o" ? 0.4f : 0.75f;
}

}  // namespace

MusicScore::MusicScore(float tempo, int steps, int beats, float swing)
    : _tempo(tempo), _steps(steps), _beats(beats), _swing(swing) {}

// Needs at least one word. The four keywords are tested first, and any other first word is taken
// for an instrument that plays in the open section.
void MusicScore::Read(const std::vector<std::string>& words) {
    const std::string& kind = words.front();
    if (kind == "instrument") {
        ReadInstrument(words);
    } else if (kind == "pattern") {
        ReadPattern(words);
    } else if (kind == "section") {
        ReadSection(words);
    } else if (kind == "arrange") {
        ReadArrangement(words);
    } else {
        ReadPart(words);
    }
}

void MusicScore::ReadInstrument(const std::vector<std::string>& words) {
    if (words.size() < 2 || !IsName(words[1])) {
        throw RecipeError("an instrument needs a name");
    }
    const std::string& name = words[1];
    if (_instruments.contains(name)) {
        throw RecipeError("the instrument " + name + " is named twice");
    }
    SoundRecipe::Voice voice;
    for (std::size_t i = 2; i < words.size(); ++i) {
        const auto [key, value] = KeyValue(words[i]);
        if (!ApplyVoiceSetting(voice, key, value)) {
            throw RecipeError("unknown instrument setting '" + key + "'");
        }
    }
    // Stored only after all settings were accepted. The order of declaration is kept apart because
    // Tracks numbers its tracks by it.
    _instrumentOrder.push_back(name);
    _instruments.emplace(name, voice);
}

void MusicScore::ReadPattern(const std::vector<std::string>& words) {
    if (words.size() < 3 || !IsName(words[1])) {
        throw RecipeError("a pattern needs a name and steps");
    }
    std::vector<std::string> steps;
    for (std::size_t i = 2; i < words.size(); ++i) {
        // Bar lines are for the reader's eye and take no time.
        if (words[i] == "|") {
            continue;
        }
        // "x*4" stands for four steps of "x". Without a star, substr gets npos and the token is
        // the whole word.
        const std::size_t star = words[i].find('*');
        const std::string token = words[i].substr(0, star);
        const int times = star == std::string::npos
                              ? 1
                              : static_cast<int>(Number("repeat", std::string_view(words[i]).substr(star + 1), 1.0f, 256.0f));
        if (token != "-" && token != "." && token != "x" && token != "X" && token != "o") {
            ChordPitches(token);  // raises on a word that is no note
        }
        steps.insert(steps.end(), static_cast<std::size_t>(times), token);
    }
    // A pattern of nothing but bar lines has no steps. It must be refused, as Play takes a
    // remainder by the number of steps.
    if (steps.empty() || !_patterns.emplace(words[1], std::move(steps)).second) {
        throw RecipeError("the pattern " + words[1] + " is empty or named twice");
    }
}

void MusicScore::ReadSection(const std::vector<std::string>& words) {
    if (words.size() != 3 || !IsName(words[1])) {
        throw RecipeError("a section is 'section NAME bars=N'");
    }
    const auto [key, value] = KeyValue(words[2]);
    if (key != "bars") {
        throw RecipeError("a section is 'section NAME bars=N'");
    }
    Section section;
    section.bars = static_cast<int>(Number(key, value, 1.0f, 256.0f));
    if (!_sections.emplace(words[1], section).second) {
        throw RecipeError("the section " + words[1] + " is named twice");
    }
    // Part lines go to this section until another section or an arrange line follows.
    _openSection = words[1];
}

void MusicScore::ReadPart(const std::vector<std::string>& words) {
    if (!_instruments.contains(words.front())) {
        throw RecipeError("'" + words.front() + "' is no instrument, pattern, section or arrange line");
    }
    if (_openSection.empty()) {
        throw RecipeError("the instrument " + words.front() + " plays outside a section");
    }
    Part part;
    part.instrument = words.front();
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (IsName(words[i])) {
            part.patterns.push_back(PatternCall(words[i]));
            continue;
        }
        const auto [key, value] = KeyValue(words[i]);
        if (key == "transpose") {
            part.transpose = static_cast<int>(Number(key, value, -48.0f, 48.0f));
        } else if (key == "gain") {
            part.gain = Number(key, value, 0.0f, 2.0f);
        } else if (key == "lowpass") {
            part.lowpass = SweepValue(key, value);
        } else if (key == "highpass") {
            part.highpass = SweepValue(key, value);
        } else {
            throw RecipeError("unknown section setting '" + key + "'");
        }
    }
    // Together with the check in ReadPattern this guarantees Play at least one step to repeat.
    if (part.patterns.empty()) {
        throw RecipeError("the instrument " + part.instrument + " plays no pattern");
    }
    _sections.at(_openSection).parts.push_back(std::move(part));
}

// Splits a word such as "riff+12" at its first sign into the pattern "riff" and a transposition of
// 12; without a sign the transposition is 0.
MusicScore::Call MusicScore::PatternCall(const std::string& word) const {
    const std::size_t sign = word.find_first_of("+-");
    Call call{word.substr(0, sign), 0};
    if (!_patterns.contains(call.pattern)) {
        throw RecipeError("no pattern " + call.pattern);
    }
    if (sign != std::string::npos) {
        // from_chars reads a '-' but no '+'.
        const std::string_view amount = std::string_view(word).substr(word[sign] == '+' ? sign + 1 : sign);
        call.transpose = static_cast<int>(Number("transpose", amount, -48.0f, 48.0f));
    }
    return call;
}

// Names are added to those of earlier arrange lines, and a section may appear repeatedly. The open
// section is closed, so a part line after this needs a new section.
void MusicScore::ReadArrangement(const std::vector<std::string>& words) {
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (!_sections.contains(words[i])) {
            throw RecipeError("no section " + words[i]);
        }
        _arrangement.push_back(words[i]);
    }
    _openSection.clear();
}

double MusicScore::StepSeconds() const {
    // The tempo counts beats per minute: at 120 with 4 steps to a beat, a step lasts 60 / 120 / 4
    // = 0.125 seconds.
    return 60.0 / _tempo / _steps;
}

double MusicScore::SectionSeconds(const Section& section) const {
    // With steps of 0.125 seconds, 4 to a beat and 4 beats to a bar, 2 bars last 0.125 * 4 * 4 * 2
    // = 4 seconds.
    return StepSeconds() * _steps * _beats * section.bars;
}

double MusicScore::Seconds() const {
    double seconds = 0.0;
    for (const std::string& name : _arrangement) {
        seconds += SectionSeconds(_sections.at(name));
    }
    return seconds;
}

// Appends the notes of one part for one pass of its section. `notes` may already hold those of
// earlier sections, which must stay untouched.
void MusicScore::Play(const Part& part, const Section& section, double start,
                      std::vector<SoundRecipe::Note>& notes) const {
    const SoundRecipe::Voice& voice = _instruments.at(part.instrument);
    // Every step of the part's patterns in turn, with its transposition.
    std::vector<std::pair<const std::string*, int>> row;
    for (const Call& call : part.patterns) {
        for (const std::string& step : _patterns.at(call.pattern)) {
            // The two transpositions add up: a call of +12 in a part of -5 gives 7. The pointers
            // stay valid because the patterns do not change during the call.
            row.emplace_back(&step, call.transpose + part.transpose);
        }
    }
    const double step = StepSeconds();
    const int total = section.bars * _beats * _steps;
    // Marks where this call's notes begin, so that the sweeps below leave earlier ones alone.
    const std::size_t first = notes.size();
    // The notes of the last word played, held on by "-".
    std::size_t held = notes.size();
    // Words sung so far, for the next vowel.
    std::size_t sung = 0;
    for (int at = 0; at < total; ++at) {
        // The row starts over when it is shorter than the section and is cut off when it is
        // longer.
        const auto [word, transpose] = row[static_cast<std::size_t>(at) % row.size()];
        const std::string& token = *word;
        if (token == "-") {
            // Lengthens all notes of a chord alike. After a rest, or at the section's start,
            // `held` equals the size and nothing is lengthened.
            for (std::size_t i = held; i < notes.size(); ++i) {
                notes[i].length += step;
            }
            continue;
        }
        held = notes.size();
        if (token == ".") {
            continue;
        }
        SoundRecipe::Note note;
        // Odd steps, counted from the section's start, come late by a share of a step: with steps
        // of 0.125 seconds and a swing of 0.2, step 1 starts at 0.125 + 0.025 = 0.15.
        note.start = start + at * step + (at % 2 == 1 ? _swing * step : 0.0);
        note.length = step;
        if (token == "x" || token == "X" || token == "o") {
            // Hits sound at the voice's own frequency, so transposition does not reach them.
            note.pitch = voice.freq;
            note.pitchEnd = voice.to > 0.0f ? voice.to : voice.freq;
            note.velocity = HitVelocity(token) * part.gain;
            notes.push_back(note);
            continue;
        }
        note.velocity = 0.8f * part.gain;
        if (!voice.vowels.empty()) {
            // Advances once per word, not per pitch: the notes of a chord share a vowel, and hits,
            // rests and holds use none up.
            note.vowel = voice.vowels[sung++ % voice.vowels.size()];
        }
        for (const float pitch : ChordPitches(token, transpose)) {
            note.pitch = pitch;
            // The bend is in semitones, so 12 ends the note at twice its pitch.
            note.pitchEnd = pitch * static_cast<float>(std::pow(2.0, voice.bend / 12.0));
            notes.push_back(note);
        }
    }
    // The section's sweeps, each note taking the part of them it spans.
    const double length = SectionSeconds(section);
    // Done after the loop, because "-" may still lengthen a note and its end decides where the
    // sweep stops.
    for (std::size_t i = first; i < notes.size(); ++i) {
        SoundRecipe::Note& note = notes[i];
        const double begin = (note.start - start) / length;
        // A swung last step can run past the section's end: in one of 4 seconds, a note from 3.9
        // to 4.025 would reach beyond 1.
        const double end = std::min(1.0, (note.start + note.length - start) / length);
        for (auto [sweep, target] : {std::pair{&part.lowpass, &note.lowpass}, std::pair{&part.highpass, &note.highpass}}) {
            if (sweep->IsOn()) {
                *target = {sweep->At(begin), sweep->At(end)};
            }
        }
    }
}

std::vector<SoundRecipe::Track> MusicScore::Tracks() const {
    if (_arrangement.empty()) {
        throw RecipeError("the music arranges no section");
    }
    std::vector<SoundRecipe::Track> tracks;
    for (const std::string& name : _instrumentOrder) {
        // Each instrument gets a track, even one that never plays, so the indexes match those of
        // the order list.
        tracks.push_back({_instruments.at(name), {}});
    }
    double start = 0.0;
    for (const std::string& sectionName : _arrangement) {
        const Section& section = _sections.at(sectionName);
        for (const Part& part : section.parts) {
            for (std::size_t i = 0; i < _instrumentOrder.size(); ++i) {
                if (_instrumentOrder[i] == part.instrument) {
                    Play(part, section, start, tracks[i].notes);
                }
            }
        }
        // Moves on by the section's nominal length, whatever its notes do, which keeps the total
        // equal to Seconds.
        start += SectionSeconds(section);
    }
    return tracks;
}

}  // namespace tools
