// The game's own painting of see-through textured triangles over clear pixels, divided by
// alpha (what a flame's particles become before they are blended as one copy): 32 particles of a soft dot,
// squares of 18 to 34 pixels turned by any angle, of one colour each, overlapping in a box of
// 216 x 280, painted whole and in three windows of it (a box cut by a frame's changes).
#include "platform/backend/sdl/alpha_division.hpp"
#include "platform/backend/sdl/software_mesh.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Image.hpp"
#include "tests/support/particle_meshes.hpp"

#include <SDL.h>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using namespace platform;

constexpr int BoxWidth = 216;
constexpr int BoxHeight = 280;

struct Particles {
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
};

Particles Flame() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(20.0f, BoxWidth - 20.0f);
    std::uniform_real_distribution<float> y(20.0f, BoxHeight - 20.0f);
    std::uniform_real_distribution<float> side(18.0f, 34.0f);
    std::uniform_real_distribution<float> turn(0.0f, 6.2831853f);
    std::uniform_int_distribution<int> channel(60, 255);
    Particles flame;
    for (int i = 0; i < 32; ++i) {
        const float cx = x(random);
        const float cy = y(random);
        const float half = side(random) * 0.5f;
        const float angle = turn(random);
        const auto green = static_cast<std::uint8_t>(channel(random));
        const auto alpha = static_cast<std::uint8_t>(channel(random));
        support::AddTurnedSquare(flame.vertices, flame.indices, cx, cy, half, angle, {255, green, 40, alpha});
    }
    return flame;
}

// Painted into a picture of the window's size and divided by alpha, as a flame is made ready.
void PaintFlame(const Particles& flame, const Image& dot, RectInt window, std::vector<std::uint8_t>& pixels) {
    pixels.resize(static_cast<std::size_t>(window.width) * window.height * 4);
    const PixelRegion into{pixels.data(), window.width, window.height, static_cast<std::size_t>(window.width) * 4};
    PaintTrianglesOverClear(flame.vertices, flame.indices, dot, BoxWidth, BoxHeight, window, into);
    DivideByAlpha(into, SDL_PIXELFORMAT_RGBA32);
    benchmark::DoNotOptimize(pixels.data());
}

void BM_PaintFlameWhole(benchmark::State& state) {
    const Image dot = support::SoftDot(32);
    const Particles flame = Flame();
    std::vector<std::uint8_t> pixels;
    for (auto _ : state) {
        PaintFlame(flame, dot, {0, 0, BoxWidth, BoxHeight}, pixels);
    }
}
BENCHMARK(BM_PaintFlameWhole)->Unit(benchmark::kMicrosecond);

void BM_PaintFlameInThreeWindows(benchmark::State& state) {
    const Image dot = support::SoftDot(32);
    const Particles flame = Flame();
    const RectInt windows[3] = {{0, 0, 93, 62}, {93, 0, BoxWidth - 93, 65}, {0, 65, BoxWidth, BoxHeight - 65}};
    std::vector<std::uint8_t> pixels;
    for (auto _ : state) {
        for (const RectInt& window : windows) {
            PaintFlame(flame, dot, window, pixels);
        }
    }
}
BENCHMARK(BM_PaintFlameInThreeWindows)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
