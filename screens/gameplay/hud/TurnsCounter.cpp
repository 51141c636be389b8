/*
 * Builds the turns counter and plays its new-turn effect, in which the counter pulses while a
 * second, temporary TurnsCounter drifts away and fades.
 */
#include "screens/gameplay/hud/TurnsCounter.hpp"

#include "game/root/actions/ActionBy.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionScaleBy.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "screens/gameplay/hud/TurnsUpdater.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"

#include <memory>

namespace Alpha {

void TurnsCounter::Load() {
    Counter::Load<TurnsUpdater>(Palette::Red, "TurnsIcon");
}

void TurnsCounter::IncreaseEffect() {
    // The second step scales to an absolute 1, so the counter settles at its normal size whatever
    // the swell reached.
    RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionScaleBy>(platform::Vector3{0.2f, 0.2f, 0.2f}, 0.5f),
        std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionScaleTo>(1.0f, 0.5f))));

    platform::SceneObject& copyObject = platform::SceneObject::Create("TurnsEffect");
    copyObject.SetParent(&Object(), false);
    copyObject.transform().SetPosition(transform().Position());
    TurnsCounter& copy = copyObject.AddComponent<TurnsCounter>();
    // Gives the copy its own icon and TurnsUpdater, so it fills in its number by itself.
    copy.Load();
    copy.RunAction(std::make_shared<ActionPositionBy>(platform::Vector3{20.0f, 0.0f, 0.0f}, 0.5f));
    // The copy lives until its fade ends; the callback then destroys the whole object.
    Animations::FadeOnCam(copy, [&copyObject] { platform::Destroy(&copyObject); });
}

}  // namespace Alpha
