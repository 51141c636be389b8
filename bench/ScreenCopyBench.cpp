// The idle menu's frame where the map moved a pixel, as it lands on a window's XRGB8888
// surface: the map's picture (a 1492x1442 target) held and its glow (an 800x1300 streaming
// texture, see-through everywhere) painted over it in one pass, in the 13 rectangles such a
// frame draws again (693 k pixels), with the caches warm and with what the rest of a frame
// reads in between (48 MB walked first, outside the timing).
#include "platform/backend/sdl/SdlScreenCopy.hpp"

#include <SDL.h>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using namespace platform;

constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 1300;
constexpr int PictureWidth = 1492;
constexpr int PictureHeight = 1442;
// Where the screen's upper left lies on the picture.
constexpr int PictureX = 346;
constexpr int PictureY = 71;

const SDL_Rect Damage[] = {{0, 448, 144, 80},   {496, 448, 240, 128}, {432, 720, 192, 32}, {0, 640, 32, 160},
                           {48, 752, 640, 48},  {688, 576, 112, 416}, {512, 800, 80, 272}, {608, 992, 128, 80},
                           {672, 1168, 128, 32}, {544, 1072, 128, 192}, {0, 800, 224, 500}, {432, 1264, 176, 36},
                           {0, 0, 800, 448}};

struct Frame {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, ScreenWidth, ScreenHeight, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                             PictureWidth, PictureHeight);
    SDL_Texture* glow = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                          ScreenWidth, ScreenHeight);
    Frame() {
        SDL_SetRenderTarget(renderer, picture);
        SDL_SetRenderDrawColor(renderer, 200, 30, 20, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
        std::vector<std::uint32_t> texels(static_cast<std::size_t>(ScreenWidth) * ScreenHeight);
        for (int y = 0; y < ScreenHeight; ++y) {
            for (int x = 0; x < ScreenWidth; ++x) {
                const auto alpha = static_cast<std::uint32_t>(90 + (x + y) % 13);
                texels[static_cast<std::size_t>(y) * ScreenWidth + x] =
                    (alpha << 24) | (static_cast<std::uint32_t>(x % 219) << 16) | static_cast<std::uint32_t>(y % 94);
            }
        }
        SDL_UpdateTexture(glow, nullptr, texels.data(), ScreenWidth * 4);
        SDL_SetTextureBlendMode(glow, SDL_BLENDMODE_BLEND);
    }
    ~Frame() {
        SDL_DestroyTexture(glow);
        SDL_DestroyTexture(picture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Draw(SdlScreenCopy& copy) {
        const SDL_Rect screen{0, 0, ScreenWidth, ScreenHeight};
        const SDL_Rect onPicture{PictureX, PictureY, ScreenWidth, ScreenHeight};
        for (const SDL_Rect& rect : Damage) {
            SDL_RenderSetClipRect(renderer, &rect);
            copy.Hold(picture, onPicture, screen);
            copy.Copy(glow, screen, screen);
            copy.Settle();
        }
        SDL_RenderSetClipRect(renderer, nullptr);
    }
};

void Evict(std::vector<std::uint8_t>& other) {
    for (std::size_t i = 0; i < other.size(); i += 64) {
        other[i] = static_cast<std::uint8_t>(other[i] + 1);
    }
    benchmark::DoNotOptimize(other.data());
}

void BM_MovedFrameWarm(benchmark::State& state) {
    Frame frame;
    SdlScreenCopy copy(frame.renderer, frame.surface);
    for (auto _ : state) {
        frame.Draw(copy);
        benchmark::DoNotOptimize(frame.surface->pixels);
    }
}
BENCHMARK(BM_MovedFrameWarm)->Unit(benchmark::kMicrosecond);

void BM_MovedFrameAfterOtherWork(benchmark::State& state) {
    Frame frame;
    SdlScreenCopy copy(frame.renderer, frame.surface);
    std::vector<std::uint8_t> other(48u << 20);
    for (auto _ : state) {
        state.PauseTiming();
        Evict(other);
        state.ResumeTiming();
        frame.Draw(copy);
        benchmark::DoNotOptimize(frame.surface->pixels);
    }
}
BENCHMARK(BM_MovedFrameAfterOtherWork)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
