// The catalogue check as a build step:
//   catalogue_check <petitiondb> <localisation folder> <stamp>
// Runs the game's check of every petition against the English text table and fails on any
// error or warning, logged by the check or by the table's loading. The stamp file is written
// only on success, so a failed check runs again on the next build.

#include "core/petitions/DBChecker.hpp"
#include "core/petitions/DataBase.hpp"
#include "platform/io/Log.hpp"
#include "platform/localization/Localization.hpp"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <petitiondb> <localisation folder> <stamp>\n", argv[0]);
        return 2;
    }
    int problems = 0;
    platform::Log::SetSink([&problems](const platform::LogEntry& entry) {
        if (entry.level != platform::LogLevel::Info) {
            ++problems;
        }
        std::fprintf(stderr, "[%s] %s\n", std::string(platform::Log::LevelName(entry.level)).c_str(),
                     entry.message.c_str());
    });
    try {
        std::ifstream asset(argv[1], std::ios::binary);
        if (!asset) {
            platform::Log::Error(std::string(argv[1]) + ": cannot be read");
            return 1;
        }
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(asset),
                                              std::istreambuf_iterator<char>()};
        const auto catalogue = Alpha::DataBase::FromBytes(bytes);

        auto& localization = platform::Localization::Instance();
        if (!localization.LoadFolder(argv[2]) || !localization.SetCurrentLanguage("en")) {
            platform::Log::Error(std::string(argv[2]) + ": no English text table");
            return 1;
        }
        const Alpha::DBChecker checker;
        checker.Check(catalogue.Questions);
    } catch (const std::exception& error) {
        platform::Log::Exception(error);
    }
    if (problems > 0) {
        return 1;
    }
    std::ofstream(argv[3]) << "ok\n";
    return 0;
}
