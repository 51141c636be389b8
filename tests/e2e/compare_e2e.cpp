// `e2e-compare GOLDEN_DIR NAME.png...`: compares the pictures a whole-game script wrote with
// `golden` in the working folder with the goldens of the same names. A run's timing may
// shift an animation by a frame, so up to one pixel in a hundred may differ. With
// REGIME_UPDATE_GOLDEN set the pictures become the goldens.
#include "platform/backend/sdl/SdlSession.hpp"
#include "tests/support/golden_image.hpp"

#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: e2e-compare GOLDEN_DIR NAME.png...\n";
        return 2;
    }
    const platform::SdlSession sdl;
    const std::filesystem::path goldens = argv[1];
    std::filesystem::create_directories(goldens);
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string name = argv[i];
        const std::optional<platform::Image> picture = platform::ReadGolden(name);
        if (!picture) {
            std::cerr << name << ": the script wrote no such picture\n";
            ++failures;
            continue;
        }
        const platform::GoldenComparison result = platform::CompareWithGolden(*picture, (goldens / name).string());
        const int allowed = picture->Width() * picture->Height() / 100;
        if (result.failed) {
            std::cerr << name << ": the golden could not be written\n";
        } else if (result.missing) {
            std::cerr << name << ": no golden " << (goldens / name).string()
                      << " (REGIME_UPDATE_GOLDEN=1 writes it)\n";
        } else if (result.different < 0) {
            std::cerr << name << ": the picture's size differs from the golden's\n";
        } else if (result.different > allowed) {
            std::cerr << name << ": " << result.different << " pixels differ from the golden (at most " << allowed
                      << ")\n";
        } else {
            continue;
        }
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
