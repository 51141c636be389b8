// Time per ActionManager::Update with 1,000 targets of 3 actions each (an eased move in a
// sequence that ends with a callback, a union of a move and a scale, a repeat-forever turn),
// and the allocations made inside Update, which must be 0.
#include "bench/allocation_count.hpp"
#include "game/root/actions/ActionBy.hpp"
#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionManager.hpp"
#include "game/root/actions/ActionRepeatForever.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/actions/ActionUnion.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace Alpha;
using platform::Vector3;

// The smallest target the actions can drive: plain fields behind the getters and setters, so the
// time measured is that of the manager and the actions, not of a scene.
class BenchTarget final : public IActionTarget {
public:
    explicit BenchTarget(ActionManager& manager) : _manager(manager) {}

    Vector3 Scale() const override { return _scale; }
    void SetScale(Vector3 value) override { _scale = value; }
    Vector3 Position() const override { return _position; }
    void SetPosition(Vector3 value) override { _position = value; }
    Vector3 Rotation() const override { return _rotation; }
    void SetRotation(Vector3 value) override { _rotation = value; }
    platform::Color Color() const override { return _color; }
    void SetColor(platform::Color value) override { _color = value; }
    // Local mode, visibility and existence are constants and their setters do nothing, so an
    // action that changes visibility would leave no trace here.
    bool ActionsLocalMode() const override { return true; }
    void SetActionsLocalMode(bool) override {}
    bool Visible() const override { return true; }
    void SetVisible(bool) override {}
    // Running and stopping go straight to the manager, with this object as the key.
    void RunAction(std::shared_ptr<Action> action) override { _manager.AddAction(*this, std::move(action)); }
    void StopAction(const Action& action) override { _manager.RemoveAction(*this, action); }
    void StopAction(int tag) override { _manager.RemoveAction(*this, tag); }
    void StopAllActions() override { _manager.RemoveTarget(*this); }
    bool Exists() const override { return true; }

private:
    // Held by reference, so the manager must outlive the target; the benchmark declares it first
    // for that reason.
    ActionManager& _manager;
    Vector3 _scale{1, 1, 1};
    Vector3 _position;
    Vector3 _rotation;
    platform::Color _color = platform::Color::White();
};

// Long enough that nothing but the repeat-forever's turn finishes while the benchmark runs.
constexpr float Long = 1.0e6f;

void BM_ActionManagerUpdate(benchmark::State& state) {
    ActionManager manager;
    // Each target has its own heap object, so its address stays the same while the vector grows
    // and the manager can go on referring to it.
    std::vector<std::unique_ptr<BenchTarget>> targets;
    for (int i = 0; i < 1000; ++i) {
        auto& target = *targets.emplace_back(std::make_unique<BenchTarget>(manager));
        target.RunAction(std::make_shared<ActionSequence>(
            std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionPositionTo>(Vector3{100, 50, 0}, Long)),
            std::make_unique<ActionCallFunc>([](IActionTarget*) {})));
        // The parts differ in length, the scale taking half as long as the move, yet both outlast
        // the run.
        target.RunAction(std::make_shared<ActionUnion>(std::make_unique<ActionPositionBy>(Vector3{1, 1, 0}, Long),
                                                       std::make_unique<ActionScaleTo>(2.0f, Long / 2)));
        // At 60 updates a second a turn of 0.5 s ends about every 30 updates, so the cost of
        // restarting the repeated action is measured too.
        target.RunAction(
            std::make_shared<ActionRepeatForever>(std::make_unique<ActionRotateBy>(Vector3{0, 0, 360}, 0.5f)));
    }
    long allocations = 0;
    long updates = 0;
    for (auto _ : state) {
        // Taking the difference around Update alone keeps the setup above and the benchmark's own
        // allocations out of the count. There is no warm-up, so an allocation on an action's first
        // step counts as well.
        const long before = bench::AllocationCount();
        manager.Update(1.0f / 60.0f);
        allocations += bench::AllocationCount() - before;
        ++updates;
    }
    state.counters["allocs_per_update"] = static_cast<double>(allocations) / static_cast<double>(updates);
    // A single allocation in the whole run marks the benchmark as failed, even where the average
    // per update would round to nearly 0.
    if (allocations != 0) {
        state.SkipWithError("ActionManager::Update allocated");
    }
}
BENCHMARK(BM_ActionManagerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
