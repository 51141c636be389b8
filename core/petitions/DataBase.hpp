#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/petitions/Question.hpp"

namespace Alpha {

// The petition catalogue: every petition a faction can bring, in the order of the asset
// "petitiondb". Read once, on the first use of Instance(), and never written by the game.
//
// Asset layout: two i32 words that readers ignore (the compiler writes the layout version and
// the number of factions per reputation pattern), then the questions as Serializer lays them
// out. Bytes after the last question are not read.
class DataBase {
public:
    static constexpr std::string_view AssetName = "petitiondb";
    static constexpr std::int32_t LayoutVersion = 1;

    // Raw bytes of a resource asset by name, or nothing when there is no such asset.
    using AssetLoader = std::function<std::optional<std::vector<std::uint8_t>>(std::string_view name)>;

    std::vector<Question> Questions;

    // The catalogue, read from "petitiondb" when none is held yet. A failed read raises the
    // error (naming the asset) and keeps nothing, so the next call tries again.
    static DataBase& Instance();
    // Drops the held catalogue (tests; a new asset loader).
    static void ResetInstance();

    // Loads the asset of that name through the asset loader and reads it. A missing asset
    // raises IOError; short or malformed bytes raise EndOfStreamError or FormatError; every
    // message names the asset.
    static DataBase Deserialize(std::string_view filename);
    // Reads a whole asset held in memory; errors as the reader raises them.
    static DataBase FromBytes(std::span<const std::uint8_t> bytes);
    // The asset bytes for these questions (the catalogue compiler, tests).
    static std::vector<std::uint8_t> ToBytes(const std::vector<Question>& questions);

    // Replaces the source of asset bytes and returns the previous one. There is none until the
    // program (or a test) installs one: the rules do not know where the assets live.
    static AssetLoader SetAssetLoader(AssetLoader loader);
    // Installs a loader reading the file of that name from the folder `root` (the program's
    // one asset root) and drops the held catalogue.
    static void SetAssetRoot(const std::filesystem::path& root);
};

}  // namespace Alpha
