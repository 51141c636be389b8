// Bakes one atlas from its recipe: atlas_baker RECIPE OUTPUT_FOLDER writes NAME.png and
// NAME.json into OUTPUT_FOLDER, NAME being the recipe's file name without ".atlas". With
// --single, each sprite of the recipe becomes a picture of its own, SPRITE.png, for the
// resources loaded as one sprite by path. Any error in the recipe fails the bake (and the
// build) with the lines named.

#include "platform/backend/sdl/SdlGlyphSource.hpp"
#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/png_files.hpp"
#include "platform/backend/sdl/sdl_assets.hpp"
#include "platform/sprites/atlas_index.hpp"
#include "tools/AtlasRecipe.hpp"
#include "tools/atlas_page.hpp"
#include "tools/atlas_painting.hpp"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>

namespace {

// Cap on both sides of the page, in texels: LayAtlasPage tries widths up to it and refuses
// packings taller than it.
constexpr int MaxPageSide = 4096;

// Reads the whole file into memory and parses it in one go. The parser gathers its errors in a
// list, so one run prints them all, each after the recipe's path.
std::optional<tools::AtlasRecipe> ReadRecipe(const std::filesystem::path& recipePath) {
    std::ifstream file(recipePath, std::ios::binary);
    if (!file) {
        std::cerr << "atlas_baker: cannot read " << recipePath << "\n";
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    std::vector<std::string> errors;
    tools::AtlasRecipe recipe = tools::ParseAtlasRecipe(text.str(), errors);
    for (const std::string& error : errors) {
        std::cerr << recipePath.string() << ": " << error << "\n";
    }
    // A single error discards what was parsed, so the callers never paint half a recipe.
    if (!errors.empty()) {
        return std::nullopt;
    }
    return recipe;
}

// Needs an SDL session open for the font.
std::vector<platform::Image> Paint(const tools::AtlasRecipe& recipe) {
    std::unique_ptr<platform::GlyphSource> font;
    // With no file for the face, `font` stays null and PaintSprite leaves the labels out, which is
    // not an error here.
    if (const std::string face = platform::FontFileFor("Fonts/Stavrel"); !face.empty()) {
        font = std::make_unique<platform::SdlGlyphSource>(face);
    }
    // One picture per sprite in the recipe's order; the callers match pictures to sprites by index
    // alone.
    std::vector<platform::Image> pictures;
    for (const tools::SpriteRecipe& sprite : recipe.sprites) {
        pictures.push_back(tools::PaintSprite(sprite, font.get()));
    }
    return pictures;
}

// Writes each picture at its full recipe size, with no packing, trimming or index. It stops at the
// first picture that cannot be written, and those already written stay in the folder.
int BakeSingles(const std::filesystem::path& recipePath, const std::filesystem::path& outputFolder) {
    const std::optional<tools::AtlasRecipe> recipe = ReadRecipe(recipePath);
    if (!recipe) {
        return 1;
    }
    // Opened only once the recipe has parsed, and kept alive past Paint, whose font needs it.
    platform::SdlSession sdl;
    const std::vector<platform::Image> pictures = Paint(*recipe);
    std::filesystem::create_directories(outputFolder);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (!platform::WritePng(pictures[i], (outputFolder / (recipe->sprites[i].name + ".png")).string())) {
            return 1;
        }
    }
    return 0;
}

int Bake(const std::filesystem::path& recipePath, const std::filesystem::path& outputFolder) {
    const std::optional<tools::AtlasRecipe> parsed = ReadRecipe(recipePath);
    if (!parsed) {
        return 1;
    }
    const tools::AtlasRecipe& recipe = *parsed;
    platform::SdlSession sdl;
    const std::vector<platform::Image> pictures = Paint(recipe);
    std::vector<platform::SpriteDefinition> layouts;
    long long painted = 0;
    for (const tools::SpriteRecipe& sprite : recipe.sprites) {
        layouts.push_back(sprite.layout);
        // Sums the full cells before trimming, only for the report below; widening the first
        // factor keeps the product out of int.
        painted += static_cast<long long>(sprite.width) * sprite.height;
    }
    // Nothing has been written yet, so a recipe that does not fit leaves the output folder as it
    // was.
    const std::optional<tools::AtlasPage> laid = tools::LayAtlasPage(layouts, pictures, MaxPageSide);
    if (!laid) {
        std::cerr << recipePath.string() << ": the sprites do not fit one " << MaxPageSide << " x " << MaxPageSide
                  << " atlas page\n";
        return 1;
    }
    const platform::Image& page = laid->page;
    // Only the last extension goes: "ui.menu.atlas" gives "ui.menu".
    const std::string name = recipePath.stem().string();
    // The index names the page by file name without a folder, and the PNG below is written under
    // that same string, so the two agree.
    const platform::AtlasIndex index{name + ".png", laid->sprites};
    std::cout << "atlas " << name << ": page " << page.Width() << " x " << page.Height() << " ("
              << static_cast<long long>(page.Width()) * page.Height() << " texels) for cells painted in " << painted
              << " texels\n";
    std::filesystem::create_directories(outputFolder);
    if (!platform::WritePng(page, (outputFolder / index.page).string())) {
        return 1;
    }
    // Written after the page, so a page that fails to write leaves no new index pointing at it.
    std::ofstream json(outputFolder / (name + ".json"), std::ios::binary | std::ios::trunc);
    json << platform::WriteAtlasIndex(index) << "\n";
    // One test after the output also catches a file that could not be opened, since writing to a
    // failed stream does nothing.
    if (!json) {
        std::cerr << "atlas_baker: cannot write the index of " << name << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The count is tested first, so argv[1] is read only when it exists.
    const bool single = argc == 4 && std::string_view(argv[1]) == "--single";
    if (argc != 3 && !single) {
        std::cerr << "Usage: atlas_baker [--single] RECIPE OUTPUT_FOLDER\n";
        // A wrong command line ends with 2, a failed bake with 1.
        return 2;
    }
    // Errors thrown below, such as a folder that cannot be created, become a message and exit code
    // 1.
    try {
        return single ? BakeSingles(argv[2], argv[3]) : Bake(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "atlas_baker: " << error.what() << "\n";
        return 1;
    }
}
