// Ear clipping of region-like outlines: a star-shaped polygon of 100, 500 and 2,000 points
// (concave at every other corner, so most corners are not ears and every ear test walks
// the remaining outline).
#include "ui/meshes/Triangulator.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

std::vector<platform::Vector3> Star(int points) {
    std::vector<platform::Vector3> outline;
    outline.reserve(points);
    for (int i = 0; i < points; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(points);
        const float radius = i % 2 == 0 ? 100.0f : 80.0f;
        outline.push_back({radius * std::cos(angle), radius * std::sin(angle), 0.0f});
    }
    return outline;
}

void BM_TriangulateOutline(benchmark::State& state) {
    const std::vector<platform::Vector3> outline = Star(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Alpha::Triangulator::Triangulate(outline, 0));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TriangulateOutline)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
