#pragma once

#include <string>
#include <vector>

namespace Alpha::test {

// The starting states as they were compiled into the preparer before they became the files
// of tests/e2e/recipes/: the reference those files must write byte for byte. Writes the
// named recipe's files (profile, saved game) into the data folder the safe-save layer is
// configured for, through the core's own writers. Answers false for an unknown name or a
// failed write.
bool WriteRecipe(const std::string& name);
// The names WriteRecipe knows.
std::vector<std::string> RecipeNames();

}  // namespace Alpha::test
