// Time per TweenManager::Update with 1,000 targets of 3 tweens each (an eased move in a
// sequence that ends with an invoke, a union of a move and a scale, a repeat-forever turn),
// and the allocations made inside Update, which must be 0.
#include "bench/allocation_count.hpp"
#include "game/root/tween/Eases.hpp"
#include "game/root/tween/InvokeAction.hpp"
#include "game/root/tween/RepeatForever.hpp"
#include "game/root/tween/Sequence.hpp"
#include "game/root/tween/TweenManager.hpp"
#include "game/root/tween/Union.hpp"
#include "game/root/tween/VectorBy.hpp"
#include "game/root/tween/tween_extensions.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/MemoryFileSystem.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace Tween;
using platform::Vector3;

// Long enough that nothing but the repeat-forever's turn finishes while the benchmark runs.
constexpr float Long = 1.0e6f;

void BM_TweenManagerUpdate(benchmark::State& state) {
    platform::MemoryFileSystem files;
    platform::EngineOptions options;
    options.dataDir = "/data";
    options.fileSystem = &files;
    platform::Engine engine(options);
    engine.Scenes().CreateScene("Bench");
    TweenManager::ResetInstance();
    for (int i = 0; i < 1000; ++i) {
        platform::Transform& node = platform::SceneObject::Create("Node").transform();
        RunTween(node, std::make_shared<Sequence>(
                           std::make_unique<EaseExponentialOut>(std::make_unique<PositionTo>(Vector3{100, 50, 0}, Long)),
                           std::make_unique<InvokeAction<>>([] {})));
        RunTween(node, std::make_shared<Union>(std::make_unique<PositionBy>(Vector3{1, 1, 0}, Long),
                                               std::make_unique<ScaleTo>(2.0f, Long / 2)));
        RunTween(node, std::make_shared<RepeatForever>(std::make_unique<RotationBy>(Vector3{0, 0, 360}, 0.5f)));
    }
    // The frame times the manager reads.
    engine.Step(1.0f / 60.0f);
    TweenManager& manager = TweenManager::Instance();
    long allocations = 0;
    long updates = 0;
    for (auto _ : state) {
        const long before = bench::AllocationCount();
        manager.Update();
        allocations += bench::AllocationCount() - before;
        ++updates;
    }
    state.counters["allocs_per_update"] = static_cast<double>(allocations) / static_cast<double>(updates);
    if (allocations != 0) {
        state.SkipWithError("TweenManager::Update allocated");
    }
    TweenManager::ResetInstance();
}
BENCHMARK(BM_TweenManagerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
