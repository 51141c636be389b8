/*
 * Places the new scene one screen width to the side, then moves both roots by the same amount at
 * once. When either scene is missing, the base class's transition runs instead.
 */
#include "game/root/LinearSceneTranslator.hpp"

#include "game/root/screen_metrics.hpp"
#include "game/root/actions/ActionBy.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTransformTarget.hpp"

namespace Alpha {
namespace {

std::unique_ptr<ActionInterval> Slide(float dx) {
    return std::make_unique<ActionEaseExponentialInOut>(
        std::make_unique<ActionPositionBy>(dx, 0.0f, 0.0f, LinearSceneTranslator::SlideSeconds));
}

}  // namespace

void LinearSceneTranslator::AnimateTranslation() {
    platform::SceneObject* old = OldScene.Get();
    platform::SceneObject* next = NewScene.Get();
    if (old == nullptr || next == nullptr) {
        SceneTranslator::AnimateTranslation();
        return;
    }
    const float width = Help::TargetScreenSize().x;
    // With Right and a width of 10, the new scene starts 10 to the left of its place and both move
    // by +10, so it ends exactly where it was laid out.
    const float a = _type == Type::Right ? width : -width;
    platform::Transform& newRoot = next->transform();
    newRoot.SetLocalPosition(newRoot.LocalPosition() + platform::Vector3{-a, 0.0f, 0.0f});

    std::make_shared<ActionTransformTarget>(old->transform(), true)->RunAction(std::shared_ptr<Action>(Slide(a)));
    // Completion follows the new scene's slide in the sequence, so it runs once, after the
    // movement.
    std::make_shared<ActionTransformTarget>(newRoot, true)->RunAction(std::make_shared<ActionSequence>(Slide(a), Completion()));
}

}  // namespace Alpha
