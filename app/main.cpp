#include <iostream>
#include <string>
#include <vector>

#include "app/Options.hpp"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "regime: " << parsed.error << "\n\n" << app::Usage();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << app::Usage();
        return 0;
    }
    std::cout << "Regime: the game's screens are not built yet; nothing to show.\n";
    return 0;
}
