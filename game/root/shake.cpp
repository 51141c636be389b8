/*
 * Builds a short camera shake from two random offsets, each followed by its exact opposite, and
 * runs it as one eased sequence on the camera's transform. Because the four moves add up to zero,
 * the camera returns to where it began.
 */
#include "game/root/shake.hpp"

#include "core/random.hpp"
#include "game/root/actions/ActionBy.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTransformTarget.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/Camera.hpp"

namespace Alpha::Help {
namespace {

constexpr float StepSeconds = 0.1f;

}  // namespace

void Shake(platform::Camera& camera) {
    auto target = std::make_shared<ActionTransformTarget>(camera.Object().transform(), true);
    // Separate statements fix the order of the draws; as arguments of one call their order would
    // be unspecified.
    const platform::Vector3 o1 = GetRandomShakeOffset();
    const platform::Vector3 o2 = GetRandomShakeOffset();
    // The ease wraps the whole sequence, not each move, so the early moves pass faster than the
    // late ones.
    target->RunAction(std::make_shared<ActionEaseExponentialOut>(std::make_unique<ActionSequence>(
        std::make_unique<ActionPositionBy>(o1, StepSeconds), std::make_unique<ActionPositionBy>(-o1, StepSeconds),
        std::make_unique<ActionPositionBy>(o2, StepSeconds), std::make_unique<ActionPositionBy>(-o2, StepSeconds))));
}

platform::Vector3 GetRandomShakeOffset() {
    RandomGenerator& random = Random();
    const double p = random.NextDouble();
    const double q = random.NextDouble();
    const int a = random.Next(10, 20);
    const int b = random.Next(10, 20);
    // With p = 0.7, q = 0.5, a = 12 and b = 15 the result is (12, -15, 0), since exactly 0.5
    // counts as negative.
    return {static_cast<float>(p > 0.5 ? a : -a), static_cast<float>(q > 0.5 ? b : -b), 0.0f};
}

}  // namespace Alpha::Help
