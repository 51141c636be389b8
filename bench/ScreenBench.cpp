// The game's own screens against their drawing floor. Plays the whole-game script headless,
// as its test does, and at the named screens measures frames of two kinds: "still", the
// frame as it stands drawn again and again (the best of several draws), and "in play", the
// frames of the game running on from there (of 30, the median time and, apart from it, the
// median fill; the game's update, a small fraction, left out of the time), once over the
// kept still layers (RenderSystem's SetKeepStillLayers) and once drawn in full ("full").
// The frames in play run in a forked copy of the process, so the script's course does not
// change. Per line: the drawing's CPU time, its overdraw (the pixels filled, in screens,
// wherever they are filled: on the screen and in the off-screen targets the frame draws
// into, each piece cut to its clip), and the floor: as many quads as the frame handed SDL
// (two triangles counting as one, a copy of a kept layer or of a piece of it as one), each
// of the frame's mean area, drawn straight through SDL's software renderer as blended
// copies of a texture of their own size, its cheapest path; and the run's peak resident
// memory so far. Under an "in play"
// line, the mean of its frames and how many of them were drawn whole rather than only where
// they changed over the last frame kept whole (RenderSystem::DrewWhole).
//   screen_bench [DRAWS]

#include "bench/whole_game_run.hpp"
#include "platform/backend/sdl/SdlRenderDevice.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/RenderSystem.hpp"

#include <SDL.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <tuple>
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

constexpr int FramesInPlay = 30;

// What the frame filled on the screen and in the off-screen targets it drew into.
platform::SdlRenderDevice::Fill Filled(const platform::SdlRenderDevice& device) {
    platform::SdlRenderDevice::Fill fill = device.FillSinceReset();
    const platform::SdlRenderDevice::Fill& offscreen = device.OffscreenFillSinceReset();
    fill.copies += offscreen.copies;
    fill.prepared += offscreen.prepared;
    fill.triangles += offscreen.triangles;
    fill.pixels += offscreen.pixels;
    return fill;
}

void Report(const std::string& name, const char* kind, double seconds, const platform::SdlRenderDevice::Fill& fill,
            int draws) {
    const double quads = fill.copies + fill.triangles / 2.0;
    const int count = std::max(1, static_cast<int>(std::lround(quads)));
    const double floor = FloorSeconds(count, fill.pixels / count, draws);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%-18s %-8s %8.2f ms %7.2f screens %7d quads %9.0f px mean %8.2f ms floor %6.2fx %7.1f MB\n",
                name.c_str(), kind, seconds * 1e3, fill.pixels / (Width * Height), count, fill.pixels / count,
                floor * 1e3, seconds / floor, static_cast<double>(usage.ru_maxrss) / 1024.0);
    std::fflush(stdout);
}

// The frames of the game running on from here, in a forked copy: their median time, and the
// median of their fills with its floor.
void MeasureInPlay(const std::string& name, const char* kind, bool keepStill, int draws) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) {
        std::printf("%-18s %-8s cannot fork\n", name.c_str(), kind);
        return;
    }
    if (child > 0) {
        int status = 0;
        waitpid(child, &status, 0);
        return;
    }
    // A copy waits on nothing the parent's threads would have answered for long.
    alarm(300);
    platform::RenderSystem& system = *platform::RenderSystem::Current();
    auto& device = dynamic_cast<platform::SdlRenderDevice&>(system.Device());
    system.SetKeepStillLayers(keepStill);
    system.RenderFrame();
    std::vector<std::pair<double, platform::SdlRenderDevice::Fill>> frames;
    int whole = 0;
    double total = 0.0;
    for (int frame = 0; frame < FramesInPlay; ++frame) {
        platform::Engine::Get().Step();
        device.ResetFill();
        const double start = ThreadSeconds();
        system.RenderFrame();
        frames.emplace_back(ThreadSeconds() - start, Filled(device));
        total += frames.back().first;
        whole += system.DrewWhole() ? 1 : 0;
        // As the game does: the frame shown ends it, and what the device kept for it alone goes.
        device.Present();
    }
    // The time and the fill are medians of their own: a frame picked by its time would give a
    // fill that moves from run to run with the machine's load, where each frame's fill does not.
    std::vector<double> times;
    for (const auto& [seconds, fill] : frames) {
        times.push_back(seconds);
    }
    std::nth_element(times.begin(), times.begin() + FramesInPlay / 2, times.end());
    std::nth_element(frames.begin(), frames.begin() + FramesInPlay / 2, frames.end(), [](const auto& a, const auto& b) {
        return std::tie(a.second.pixels, a.second.copies, a.second.triangles) <
               std::tie(b.second.pixels, b.second.copies, b.second.triangles);
    });
    Report(name, kind, times[FramesInPlay / 2], frames[FramesInPlay / 2].second, draws);
    if (keepStill) {
        std::printf("%-18s %-8s %8.2f ms mean, %d of %d frames drawn whole\n", "", "", total / FramesInPlay * 1e3,
                    whole, FramesInPlay);
        std::fflush(stdout);
    }
    std::_Exit(0);
}

void Measure(const std::string& name, int draws) {
    platform::RenderSystem* system = platform::RenderSystem::Current();
    auto* device = system != nullptr ? dynamic_cast<platform::SdlRenderDevice*>(&system->Device()) : nullptr;
    if (device == nullptr) {
        std::printf("%-18s no SDL device\n", name.c_str());
        return;
    }
    system->RenderFrame();
    system->RenderFrame();
    device->ResetFill();
    system->RenderFrame();
    const platform::SdlRenderDevice::Fill fill = Filled(*device);
    Report(name, "still", BestSeconds(draws, [&] { system->RenderFrame(); }), fill, draws);
    MeasureInPlay(name, "in play", true, draws);
    MeasureInPlay(name, "full", false, draws);
}

}  // namespace

int main(int argc, char** argv) {
    const int draws = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    std::printf("%-18s %-8s %11s %15s %13s %13s %14s %7s %10s\n", "screen", "frames", "frame", "overdraw", "", "",
                "floor", "ratio", "peak RSS");
    return bench::PlayWholeGame(argv[0], "screen_bench", [draws](const std::string& file) {
        if (const auto named = NamedScreens().find(file); named != NamedScreens().end()) {
            Measure(named->second, draws);
        }
    });
}
