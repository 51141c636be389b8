#pragma once

// The command line of `regime`. Parsing never exits the process: it reports what to do and
// leaves printing and exiting to main().

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool help = false;
    bool headless = false;
    std::string dataDir;        // empty: the user's data folder
    std::string assetDir;       // empty: the "assets" folder beside the executable
    std::optional<int> frames;  // stop after this many frames
    std::string screenshot;     // write the last frame to this PNG file; empty: none
    std::string script;         // run the scripted input in this file (script_parser.hpp); empty: none
    std::string scene;          // load this registered scene first; empty: the game's "Loading"
    // Headless: the local time (ticks.hpp) the clock starts at; empty: GameClock::DefaultStart.
    std::optional<std::int64_t> now;
    // With a script: check each screen the script draws (screenshot, golden) against the
    // layout rules, with this allow-list file (LayoutCheck.hpp); empty: no check.
    std::string checkLayout;
    // Size of the off-screen frame when headless, in pixels (the design size by default),
    // or of the window when `sized` (given on the command line).
    int width = 640;
    int height = 1136;
    bool sized = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace app
