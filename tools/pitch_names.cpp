/*
 * Turns note and chord names into frequencies in Hz, tuned in equal steps from A4 at 440 Hz.
 * ChordPitches cuts a word at its first colon: the left part becomes a distance in semitones from
 * A4, the right part picks a list of intervals, and each root plus interval becomes one pitch.
 * PitchValue takes the same path for text starting with A to G and reads other text as a plain
 * number.
 */
#include "tools/pitch_names.hpp"

#include "tools/recipe_words.hpp"

#include <cmath>
#include <utility>

namespace tools {
namespace {

constexpr float MaxPitch = 11000.0f;  // under half the synthesiser's sample rate

// Semitones from A4, or raises.
int NoteNumber(std::string_view note) {
    // Indexed by the letter minus 'A', so the row starts with A, 9 semitones above C.
    static constexpr int fromC[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (note.empty() || note[0] < 'A' || note[0] > 'G') {
        throw RecipeError("'" + std::string(note) + "' is not a note");
    }
    int semitone = fromC[note[0] - 'A'];
    std::size_t at = 1;
    if (at < note.size() && (note[at] == '#' || note[at] == 'b')) {
        semitone += note[at] == '#' ? 1 : -1;
        ++at;
    }
    // Exactly one octave digit must be left. The length is tested first, so "A" or "C#" fails
    // before note[at] could read past the end.
    if (at + 1 != note.size() || note[at] < '0' || note[at] > '8') {
        throw RecipeError("'" + std::string(note) + "' is not a note (a letter, '#' or 'b', an octave 0 to 8)");
    }
    const int octave = note[at] - '0';
    // Octaves change at C, hence the 9 taken off for A: A4 gives 0, C4 gives -9, Bb2 gives -24 +
    // 10 - 9 = -23.
    return (octave - 4) * 12 + semitone - 9;
}

// The result refers into a static table, so it stays valid after the call.
const std::vector<int>& Intervals(std::string_view quality) {
    static const std::pair<std::string_view, std::vector<int>> qualities[] = {
        {"", {0, 4, 7}},           {"maj", {0, 4, 7}},        {"m", {0, 3, 7}},         {"5", {0, 7}},
        {"6", {0, 4, 7, 9}},       {"m6", {0, 3, 7, 9}},      {"7", {0, 4, 7, 10}},     {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}},   {"9", {0, 4, 7, 10, 14}},  {"m9", {0, 3, 7, 10, 14}}, {"add9", {0, 4, 7, 14}},
        {"sus2", {0, 2, 7}},       {"sus4", {0, 5, 7}},       {"dim", {0, 3, 6}},       {"dim7", {0, 3, 6, 9}},
        {"aug", {0, 4, 8}},
    };
    for (const auto& [name, intervals] : qualities) {
        if (name == quality) {
            return intervals;
        }
    }
    throw RecipeError("unknown chord quality '" + std::string(quality) + "'");
}

}  // namespace

bool LooksLikeNote(std::string_view word) {
    return !word.empty() && word[0] >= 'A' && word[0] <= 'G';
}

std::vector<float> ChordPitches(std::string_view word, int semitones) {
    const std::size_t colon = word.find(':');
    const int root = NoteNumber(word.substr(0, colon)) + semitones;
    const std::vector<int> single{0};
    // "C4" has no colon and gives one pitch, while "C4:" has an empty quality and gives a major
    // triad.
    const std::vector<int>& intervals = colon == std::string_view::npos ? single : Intervals(word.substr(colon + 1));
    std::vector<float> pitches;
    for (const int interval : intervals) {
        const auto pitch = static_cast<float>(440.0 * std::pow(2.0, (root + interval) / 12.0));
        if (pitch < 20.0f || pitch > MaxPitch) {
            throw RecipeError("'" + std::string(word) + "' is outside 20 to 11000 Hz");
        }
        pitches.push_back(pitch);
    }
    return pitches;
}

float PitchValue(const std::string& key, std::string_view text) {
    if (LooksLikeNote(text)) {
        const std::vector<float> pitches = ChordPitches(text);
        // Each listed quality has at least two intervals, so a single pitch means a plain note.
        if (pitches.size() != 1) {
            throw RecipeError(key + ": '" + std::string(text) + "' is a chord, not a pitch");
        }
        return pitches.front();
    }
    return Number(key, text, 20.0f, MaxPitch);
}

}  // namespace tools
