/*
 * Walks the argument list once, left to right, filling an Options as it goes. The first problem
 * sets the error text and returns at once, so what was read before it stays in the result. An
 * option given twice keeps its last value, since each one overwrites its field. Paths and names
 * are stored as written; whether they exist, and whether the options fit together, is not examined
 * here.
 */
#include "app/Options.hpp"

#include "app/GameClock.hpp"

#include <charconv>

namespace app {

namespace {

// Reads a whole decimal number from zero up, and gives nullopt for anything else. from_chars takes
// no leading space or plus sign and reports overflow, and the comparison with the end turns down
// trailing characters: "12" gives 12, while "", "+5", "12a" and "-3" give nothing.
std::optional<int> ParseCount(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as this option's value and moves i past it, so that the loop
        // does not read it as an option. Whatever follows is taken, even another option's name:
        // "--script --headless" makes "--headless" the script. At the end of the list it sets the
        // error and returns null, and the caller must then return.
        auto needValue = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) {
                result.error = std::string(name) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            result.options.help = true;
        } else if (arg == "--headless") {
            result.options.headless = true;
        } else if (arg == "--data-dir") {
            const std::string* value = needValue("--data-dir");
            if (!value)
                return result;
            result.options.dataDir = *value;
        } else if (arg == "--assets") {
            const std::string* value = needValue("--assets");
            if (!value)
                return result;
            result.options.assetDir = *value;
        } else if (arg == "--frames") {
            const std::string* value = needValue("--frames");
            if (!value)
                return result;
            // Zero is accepted, and differs from an absent option, which leaves frames empty.
            result.options.frames = ParseCount(*value);
            if (!result.options.frames) {
                result.error = "--frames takes a whole number of frames, not '" + *value + "'";
                return result;
            }
        } else if (arg == "--screenshot") {
            const std::string* value = needValue("--screenshot");
            if (!value)
                return result;
            result.options.screenshot = *value;
        } else if (arg == "--script") {
            const std::string* value = needValue("--script");
            if (!value)
                return result;
            result.options.script = *value;
        } else if (arg == "--scene") {
            const std::string* value = needValue("--scene");
            if (!value)
                return result;
            result.options.scene = *value;
        } else if (arg == "--now") {
            const std::string* value = needValue("--now");
            if (!value)
                return result;
            result.options.now = GameClock::ParseLocal(*value);
            if (!result.options.now) {
                result.error = "--now takes a local time as \"YYYY-MM-DD HH:MM:SS\", not '" + *value + "'";
                return result;
            }
        } else if (arg == "--check-layout") {
            const std::string* value = needValue("--check-layout");
            if (!value)
                return result;
            result.options.checkLayout = *value;
        } else if (arg == "--size") {
            const std::string* value = needValue("--size");
            if (!value)
                return result;
            // The first 'x' splits the value: "800x600" gives 800 and 600, while "800x600x2"
            // leaves "600x2" for the height, which ParseCount refuses. Without an 'x' both numbers
            // stay empty and the value is rejected below.
            const std::size_t x = value->find('x');
            const auto width = x == std::string::npos ? std::nullopt : ParseCount(value->substr(0, x));
            const auto height = x == std::string::npos ? std::nullopt : ParseCount(value->substr(x + 1));
            // The tests for empty numbers come first, so the dereferences after them are reached
            // only when both were read.
            if (!width || !height || *width < 1 || *height < 1 || *width > 8192 || *height > 8192) {
                result.error = "--size takes WIDTHxHEIGHT in pixels (1 to 8192), not '" + *value + "'";
                return result;
            }
            result.options.width = *width;
            result.options.height = *height;
            // Tells a size that was asked for from the default one, even when the two have the
            // same numbers.
            result.options.sized = true;
        } else {
            result.error = "unknown option '" + arg + "'";
            return result;
        }
    }
    return result;
}

// The default start time is put in from GameClock, so the help text follows that constant when it
// changes.
std::string Usage() {
    return "Usage: regime [options]\n"
           "\n"
           "Options:\n"
           "  --help           show this text and exit\n"
           "  --headless       run without a window (software rendering off-screen)\n"
           "  --data-dir DIR   keep the profile and the saved games in DIR\n"
           "  --assets DIR     read the game's assets from DIR (default: 'assets' beside the program)\n"
           "  --frames N       stop after N frames\n"
           "  --screenshot F   write the last frame (the first without --frames) to the PNG file F\n"
           "  --size WxH       the window's size in pixels, or the headless frame's (default\n"
           "                   640x1136); the screens are laid out for that shape\n"
           "  --script FILE    run the scripted input in FILE (with --headless: fixed-step frames)\n"
           "  --now \"YYYY-MM-DD HH:MM:SS\"\n"
           "                   headless: the clock starts at this local time (default " +
           std::string(GameClock::DefaultStart) +
           ")\n"
           "                   and moves with the frames; a window reads the system clock\n"
           "  --check-layout F with --script: every screen the script draws is checked for texts\n"
           "                   and buttons past the screen's edges or their boxes; F lists the\n"
           "                   objects placed so on purpose\n"
           "  --scene NAME     start in the registered scene NAME instead of the game's 'Loading'\n"
           "                   (the engine's demo is 'Demo')\n";
}

}  // namespace app
