// The game's own screens against their drawing floor. Plays the whole-game script headless,
// as its test does, and at the named screens draws the frame as it stands again and again:
// its CPU time (the best of several draws; the game's update, a small fraction, is left
// out so the script's course does not change), its overdraw (the pixels filled, in
// screens), and the floor: as many quads as the frame handed SDL (two triangles counting
// as one), each of the frame's mean area, drawn straight through SDL's software renderer as
// blended copies of a texture of their own size, its cheapest path; and the run's peak
// resident memory so far.
//   screen_bench [DRAWS]

#include "bench/whole_game_run.hpp"
#include "platform/backend/sdl/SdlRenderDevice.hpp"
#include "platform/render/RenderSystem.hpp"

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int Width = 640;
constexpr int Height = 1136;

// The script's screenshots of the screens measured, by the name printed.
const std::map<std::string, std::string>& NamedScreens() {
    static const std::map<std::string, std::string> screens{
        {"whole_menu.png", "menu"},           {"whole_battle_hand.png", "battle mid-turn"},
        {"whole_hud.png", "HUD over the map"}, {"whole_market_cards.png", "market"},
        {"whole_cards_opened.png", "ten-card pack"}, {"whole_petition.png", "petition"},
        {"whole_report.png", "report"}};
    return screens;
}

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <class Draw>
double BestSeconds(int draws, Draw draw) {
    double best = 1e9;
    for (int i = 0; i < draws; ++i) {
        const double start = ThreadSeconds();
        draw();
        best = std::min(best, ThreadSeconds() - start);
    }
    return best;
}

// `count` blended quads of `area` pixels each, laid over the screen row after row, copied
// 1:1 from a half-transparent texture of their size on a software renderer of their own.
double FloorSeconds(int count, double area, int draws) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    const int side = std::clamp(static_cast<int>(std::lround(std::sqrt(area))), 1, 4096);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, side, side);
    std::vector<Uint32> texels(static_cast<std::size_t>(side) * side, 0x80C08040u);
    SDL_UpdateTexture(texture, nullptr, texels.data(), side * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    const SDL_Color white{255, 255, 255, 255};
    for (int i = 0; i < count; ++i) {
        const int across = std::max(1, Width / side);
        const float x = static_cast<float>((i % across) * side % Width);
        const float y = static_cast<float>((i / across) * side % std::max(1, Height - side + 1));
        const float s = static_cast<float>(side);
        const int first = static_cast<int>(vertices.size());
        vertices.push_back({{x, y}, white, {0.0f, 0.0f}});
        vertices.push_back({{x + s, y}, white, {1.0f, 0.0f}});
        vertices.push_back({{x + s, y + s}, white, {1.0f, 1.0f}});
        vertices.push_back({{x, y + s}, white, {0.0f, 1.0f}});
        // The upper-left to lower-right diagonal, which SDL copies as a rectangle.
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    const double seconds = BestSeconds(draws, [&] {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        SDL_RenderPresent(renderer);
    });
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return seconds;
}

void Measure(const std::string& name, int draws) {
    platform::RenderSystem* system = platform::RenderSystem::Current();
    auto* device = system != nullptr ? dynamic_cast<platform::SdlRenderDevice*>(&system->Device()) : nullptr;
    if (device == nullptr) {
        std::printf("%-18s no SDL device\n", name.c_str());
        return;
    }
    system->RenderFrame();
    device->ResetFill();
    system->RenderFrame();
    const platform::SdlRenderDevice::Fill fill = device->FillSinceReset();
    const double frame = BestSeconds(draws, [&] { system->RenderFrame(); });
    const double quads = fill.copies + fill.triangles / 2.0;
    const int count = std::max(1, static_cast<int>(std::lround(quads)));
    const double floor = FloorSeconds(count, fill.pixels / count, draws);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%-18s %8.2f ms %7.2f screens %7d quads %9.0f px mean %8.2f ms floor %6.2fx %7.1f MB\n",
                name.c_str(), frame * 1e3, fill.pixels / (Width * Height), count, fill.pixels / count, floor * 1e3,
                frame / floor, static_cast<double>(usage.ru_maxrss) / 1024.0);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const int draws = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    std::printf("%-18s %11s %15s %13s %13s %14s %7s %10s\n", "screen", "frame", "overdraw", "", "", "floor", "ratio",
                "peak RSS");
    return bench::PlayWholeGame(argv[0], "screen_bench", [draws](const std::string& file) {
        if (const auto named = NamedScreens().find(file); named != NamedScreens().end()) {
            Measure(named->second, draws);
        }
    });
}
