#pragma once

#include "tools/SoundRecipe.hpp"

#include <string>

namespace tools {

// Sets the voice setting `key` (see SoundRecipe) from its text and returns true, or returns
// false when `key` is not a voice setting. Raises RecipeError on a bad value.
bool ApplyVoiceSetting(SoundRecipe::Voice& voice, const std::string& key, const std::string& value);

// A cutoff: "800", or a sweep "300>2000" (Hz).
SoundRecipe::Sweep SweepValue(const std::string& key, const std::string& value);

}  // namespace tools
