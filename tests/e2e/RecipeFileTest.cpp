/*
 * Checks that recipes read from text files leave the same saved bytes as their compiled
 * counterparts, and that a faulty recipe is reported and saves nothing. Written runs a writer
 * against an empty in-memory file system and returns what it stored, so both tests compare or
 * inspect whole sets of files. WriteRecipeFile reports through its returned string, where empty
 * means success.
 */
#include "tests/e2e/recipe_file.hpp"

#include "core/storage/StorageOld.hpp"
#include "platform/io/MemoryFileSystem.hpp"
#include "tests/e2e/compiled_recipes.hpp"
#include "tests/support/ScratchPath.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Alpha::test {
namespace {

using Files = std::map<std::string, std::vector<std::uint8_t>>;

// Every file a writer leaves in a fresh data folder, with its bytes.
Files Written(const std::function<void()>& write) {
    platform::MemoryFileSystem files;
    files.CreateDirectory("/data");
    // Storage has to be pointed at the new file system before the writer runs, or its files would
    // not turn up in the listing below.
    StorageOld::Configure(files, "/data");
    write();
    Files written;
    for (const std::string& path : files.Files()) {
        written[path] = files.ReadAll(path);
    }
    return written;
}

std::string RecipeFile(const std::string& name) {
    return std::string(REGIME_E2E_RECIPE_DIR) + "/" + name + ".txt";
}

TEST(RecipeFileTest, EveryRecipeOnceCompiledWritesTheSameBytesFromItsFile) {
    for (const std::string& name : RecipeNames()) {
        const Files compiled = Written([&name] { EXPECT_TRUE(WriteRecipe(name)) << name; });
        const Files fromFile = Written([&name] { EXPECT_EQ(WriteRecipeFile(RecipeFile(name)), "") << name; });
        // Two empty results would agree with each other, so a recipe that writes nothing must fail
        // here.
        ASSERT_FALSE(compiled.empty()) << name;
        // Equal counts together with the lookup of each compiled path below show that neither side
        // has a file the other lacks.
        EXPECT_EQ(fromFile.size(), compiled.size()) << name;
        for (const auto& [path, bytes] : compiled) {
            const auto found = fromFile.find(path);
            // ASSERT rather than EXPECT, because the next line dereferences the iterator.
            ASSERT_NE(found, fromFile.end()) << name << ": " << path;
            EXPECT_TRUE(found->second == bytes) << name << ": " << path << " differs";
        }
    }
}

TEST(RecipeFileTest, ABadLineSaysWhereAndWhatAndWritesNothing) {
    // The loop's recipe includes itself by the name its scratch file has.
    const Testing::ScratchPath scratch("bad_recipe", ".txt");
    const std::string path = scratch.String();
    // An include names its recipe without the extension, as the no-such-recipe case shows, so the
    // stem is what leads back to this file.
    const std::string itself = scratch.Path().stem().string();
    struct Case {
        std::string recipe;
        std::string message;
    };
    // Line numbers in the messages count from 1 and include comment lines: the bad step after '# a
    // comment' is reported at ':2:'.
    const Case cases[] = {
        {"profile StarCoins lots\n", ":1: 'lots' is no whole number"},
        {"# a comment\nprofile Stars 5\n", ":2: 'Stars' is no profile value; known:"},
        {"profile GDPRAccepted yes\n", "'yes' is neither true nor false"},
        {"session money 5\n", ":1: no saved game is being made: 'session new' first"},
        {"session new\nsession state Lobby\n", ":2: 'Lobby' is no screen; known: Army Audience"},
        {"session new\nsession reputation 6 10\n", "no faction has the place 6 (0 to 5)"},
        {"session new\nsession event Flood\n", "'Flood' is no region event"},
        {"session new\nsession state Map\n", "a saved game was started but not saved ('session save')"},
        {"quests 1 2\n", "'quests' takes three quest ids, then pairs of profile NAME VALUE"},
        {"fly away\n", ":1: unknown step 'fly' or wrong arguments"},
        {"include no-such-recipe\n", "no-such-recipe.txt: cannot read the recipe"},
        {"# a loop\ninclude " + itself + "\n", itself + ".txt:2: includes go deeper than 8 files"},
    };
    for (const Case& c : cases) {
        // The temporary stream truncates the previous case's recipe, and is closed at the end of
        // this statement, so the text is on disk before it is read.
        std::ofstream(path) << c.recipe;
        std::string error;
        const Files written = Written([&] { error = WriteRecipeFile(path); });
        EXPECT_THAT(error, ::testing::HasSubstr(c.message)) << c.recipe;
        EXPECT_THAT(error, ::testing::StartsWith(::testing::TempDir())) << c.recipe;
        // Holds also for recipes whose first step is valid, such as 'session new' followed by a
        // bad state: the good step must leave no file behind.
        EXPECT_TRUE(written.empty()) << c.recipe;
    }
    std::string missing;
    Written([&] { missing = WriteRecipeFile(path + ".missing"); });
    EXPECT_THAT(missing, ::testing::HasSubstr("cannot read the recipe"));
}

}  // namespace
}  // namespace Alpha::test
