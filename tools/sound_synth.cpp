// Writes the WAV of every sound of the recipe sources:
//   sound_synth <asset folder> <recipes.txt>...
// Each sound goes to <asset folder>/<resource path>.wav, written beside its target and renamed
// over it, so that a failed run never leaves a half-written clip. A path made by two sources
// is an error.

#include "tools/SoundRecipe.hpp"
#include "tools/sound_synthesis.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The build runs other jobs beside this one.
constexpr unsigned MaxThreads = 4;

void WriteFile(const fs::path& target, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(target.parent_path());
    fs::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            throw std::runtime_error(temporary.string() + ": cannot be written");
        }
    }
    fs::rename(temporary, target);
}

// Renders and writes every recipe on a few threads; each sound is its own, so the bytes do
// not depend on the order. The first failure is raised once all have stopped.
void WriteAll(const std::vector<tools::SoundRecipe>& recipes, const fs::path& assets) {
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto work = [&]() {
        for (std::size_t i; (i = next++) < recipes.size();) {
            try {
                WriteFile(assets / (recipes[i].path + ".wav"),
                          tools::EncodeWav(tools::Synthesize(recipes[i]), tools::SynthesisRate));
            } catch (...) {
                const std::lock_guard lock(failureLock);
                failure = failure ? failure : std::current_exception();
            }
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < std::clamp(std::thread::hardware_concurrency(), 1U, MaxThreads); ++t) {
        threads.emplace_back(work);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <asset folder> <recipes.txt>...\n", argv[0]);
        return 2;
    }
    const fs::path assets = argv[1];
    try {
        std::map<std::string, std::string> madeBy;
        std::vector<tools::SoundRecipe> recipes;
        for (int i = 2; i < argc; ++i) {
            const std::string source = argv[i];
            std::ifstream in(source, std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "%s: cannot be read\n", source.c_str());
                return 1;
            }
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            for (tools::SoundRecipe& recipe : tools::SoundRecipe::Parse(text, source)) {
                if (const auto [it, added] = madeBy.emplace(recipe.path, source); !added) {
                    std::fprintf(stderr, "%s: the sound %s is also made by %s\n", source.c_str(),
                                 recipe.path.c_str(), it->second.c_str());
                    return 1;
                }
                recipes.push_back(std::move(recipe));
            }
        }
        WriteAll(recipes, assets);
        std::printf("sound_synth: %zu sounds written under %s\n", recipes.size(), assets.c_str());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
