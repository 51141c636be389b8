#pragma once

#include <string>
#include <vector>

namespace Alpha::test {

// Writes the named recipe's files (profile, saved game) into the data folder the safe-save
// layer is configured for, through the core's own writers. Answers false for an unknown
// name or a failed write.
bool WriteRecipe(const std::string& name);
// The names WriteRecipe knows, for the usage line.
std::vector<std::string> RecipeNames();

}  // namespace Alpha::test
