// Compiles the readable petition source into the catalogue asset the game loads:
//   petition_compiler <source.txt> <petitiondb>
// The asset is written beside its target first and renamed over it, so a failed run never
// leaves a half-written catalogue for the next build step.

#include "core/petitions/DataBase.hpp"
#include "tools/PetitionSource.hpp"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <petition source> <petitiondb>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path sourcePath = argv[1];
    const std::filesystem::path assetPath = argv[2];
    try {
        std::ifstream source(sourcePath, std::ios::binary);
        if (!source) {
            std::fprintf(stderr, "%s: cannot be read\n", sourcePath.c_str());
            return 1;
        }
        const std::string text{std::istreambuf_iterator<char>(source), std::istreambuf_iterator<char>()};
        const auto bytes = Alpha::DataBase::ToBytes(tools::PetitionSource::Parse(text, sourcePath.string()));

        auto temporary = assetPath;
        temporary += ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
            if (!out.flush()) {
                std::fprintf(stderr, "%s: cannot be written\n", temporary.c_str());
                return 1;
            }
        }
        std::filesystem::rename(temporary, assetPath);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
