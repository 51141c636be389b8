// `e2e-prepare DATA_DIR RECIPE_FILE`: writes a recipe's profile, saved game and quests
// (tests/e2e/recipes/*.txt, recipe_file.hpp) into the data folder a whole-game script then
// runs on.
#include "core/storage/StorageOld.hpp"
#include "platform/io/RealFileSystem.hpp"
#include "tests/e2e/recipe_file.hpp"

#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: e2e-prepare DATA_DIR RECIPE_FILE\n";
        return 2;
    }
    const std::string dataDir = argv[1];
    std::filesystem::create_directories(dataDir);
    platform::RealFileSystem files;
    Alpha::StorageOld::Configure(files, dataDir);
    if (const std::string error = Alpha::test::WriteRecipeFile(argv[2]); !error.empty()) {
        std::cerr << "e2e-prepare: " << error << "\n";
        return 1;
    }
    return 0;
}
