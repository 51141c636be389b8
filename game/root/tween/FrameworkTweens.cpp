/*
 * Connects the framework's hooks to the tween library: the frame step goes to the tween manager,
 * and bounce, stop and move requests become tweens run on a transform. Both bounces go through one
 * helper, which stops an earlier bounce of either kind before it starts the new sequence, as two
 * of them would write the same scale.
 */
#include "game/root/tween/FrameworkTweens.hpp"

#include "framework/core/FrameworkGame.hpp"
#include "game/root/tween/Eases.hpp"
#include "game/root/tween/Sequence.hpp"
#include "game/root/tween/TweenManager.hpp"
#include "game/root/tween/VectorBy.hpp"
#include "game/root/tween/tween_extensions.hpp"

#include <memory>

namespace Tween {

namespace {

// A quarter turn, the elastic period of both bounces (in single precision).
constexpr float kElasticPeriod = 0.7853982f;

void Run(platform::Transform& transform, std::shared_ptr<Sequence> sequence, int tag) {
    StopTween(transform, FrameworkTweens::OuterTag);
    StopTween(transform, FrameworkTweens::InnerTag);
    // The tag is set before the sequence is handed over, since the next bounce finds this one by
    // its tag.
    sequence->Tag = tag;
    RunTween(transform, std::move(sequence));
}

// Second child of both bounces: it starts from whatever scale the first one left and springs back
// to 1.
std::unique_ptr<TweenFiniteTime> SettleToOne() {
    return std::make_unique<EaseElasticOut>(std::make_unique<ScaleTo>(1.0f, 1.0f, 0.4f), kElasticPeriod);
}

}  // namespace

// The static object outlives the call, so the pointer given to the framework stays valid while the
// game runs.
void FrameworkTweens::Install() {
    static FrameworkTweens tweens;
    Ostra::FrameworkGame::SetTweens(&tweens);
}

void FrameworkTweens::Step() {
    TweenManager::Instance().Update();
}

void FrameworkTweens::BounceInner(platform::Transform& transform) {
    Run(transform, std::make_shared<Sequence>(std::make_unique<ScaleTo>(0.8f, 0.8f, 0.1f), SettleToOne()), InnerTag);
}

void FrameworkTweens::BounceOuter(platform::Transform& transform) {
    // The sequence lasts the sum of its children: 0.3 to swell and 0.4 to settle, 0.7 in all.
    Run(transform,
        std::make_shared<Sequence>(
            std::make_unique<EaseElasticIn>(std::make_unique<ScaleTo>(1.2f, 1.2f, 0.3f), -kElasticPeriod), SettleToOne()),
        OuterTag);
}

bool FrameworkTweens::StopAll(platform::Transform& transform) {
    StopAllTweens(transform);
    return true;
}

bool FrameworkTweens::MoveLocalTo(platform::Transform& transform, platform::Vector3 target, float seconds) {
    RunTween(transform, std::make_shared<EaseExponentialOut>(
                            std::make_unique<PositionTo>(target, seconds, Space::Self, Axes::All)));
    return true;
}

}  // namespace Tween
