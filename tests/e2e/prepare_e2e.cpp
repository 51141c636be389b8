// `e2e-prepare DATA_DIR RECIPE_FILE`: writes a recipe's profile, saved game and quests
// (tests/e2e/recipes/*.txt, recipe_file.hpp) into the data folder a whole-game script then
// runs on, at the time a headless run's clock starts.
#include "app/GameClock.hpp"
#include "core/profile/Player.hpp"
#include "core/storage/StorageOld.hpp"
#include "platform/io/RealFileSystem.hpp"
#include "quests/QuestManager.hpp"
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
    static const app::GameClock clock = app::GameClock::AtDefaultStart();
    Alpha::Player::SetClock(&clock);
    Alpha::QuestManager::SetClock(&clock);
    if (const std::string error = Alpha::test::WriteRecipeFile(argv[2]); !error.empty()) {
        std::cerr << "e2e-prepare: " << error << "\n";
        return 1;
    }
    return 0;
}
