#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tools {

// Pitches by name for the sound recipes: a note is a letter A to G, an optional '#' or 'b' and
// an octave 0 to 8 ("A4" is 440 Hz, "C4" middle C, "Bb2", "F#3"); a chord is a note, ':' and
// a quality: "" or "maj", "m", "5", "6", "m6", "7", "m7", "maj7", "9", "m9", "add9", "sus2",
// "sus4", "dim", "dim7", "aug".

// Whether `word` starts like a note (a letter A to G), so a pattern reads it as one.
bool LooksLikeNote(std::string_view word);

// The Hz of each note of the note or chord `word`, lowest first, transposed by `semitones`.
// Raises RecipeError when it is neither.
std::vector<float> ChordPitches(std::string_view word, int semitones = 0);

// A pitch setting: a note name or a number of Hz within 20 to 11000.
float PitchValue(const std::string& key, std::string_view text);

}  // namespace tools
