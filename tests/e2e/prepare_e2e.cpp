// `e2e-prepare DATA_DIR RECIPE`: writes a named recipe's profile and saves into the data
// folder a whole-game script then runs on.
#include "core/storage/StorageOld.hpp"
#include "platform/io/RealFileSystem.hpp"
#include "tests/e2e/e2e_recipes.hpp"

#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: e2e-prepare DATA_DIR RECIPE; recipes:";
        for (const std::string& name : Alpha::test::RecipeNames()) {
            std::cerr << " " << name;
        }
        std::cerr << "\n";
        return 2;
    }
    const std::string dataDir = argv[1];
    std::filesystem::create_directories(dataDir);
    platform::RealFileSystem files;
    Alpha::StorageOld::Configure(files, dataDir);
    if (!Alpha::test::WriteRecipe(argv[2])) {
        std::cerr << "e2e-prepare: the recipe '" << argv[2] << "' was not written\n";
        return 1;
    }
    return 0;
}
