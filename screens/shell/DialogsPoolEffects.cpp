/*
 * Darkens the screen behind the dialogs with a gradient and turns the sound's low-pass on with it.
 * One fade serves a whole run of dialogs: Show does nothing while one exists, and Hide leaves it
 * in place while the pool still has dialogs waiting. Both decide by the pool's Count(), which
 * leaves out the open dialog.
 */
#include "screens/shell/DialogsPoolEffects.hpp"

#include "game/root/SoundManager.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionDestroy.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionOpacityTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionUnion.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/Color32.hpp"
#include "platform/engine/SceneObject.hpp"
#include "screens/shell/Dialog.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "ui/meshes/RadialGradient.hpp"

#include <memory>

namespace Alpha {
namespace {

using UvShiftTo = RadialGradient::ActionUvShiftTo;

// Shift and opacity together over `seconds`.
std::unique_ptr<ActionInterval> ShiftAndFade(float shift, float opacity, float seconds) {
    return std::make_unique<ActionUnion>(std::make_unique<UvShiftTo>(shift, seconds),
                                         std::make_unique<ActionOpacityTo>(opacity, seconds));
}

// Without a pool nothing counts as waiting, so Hide can still remove a fade.
int Waiting() {
    const DialogsPool* pool = DialogsPool::Current();
    return pool != nullptr ? pool->Count() : 0;
}

void Lowpass(bool enable) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->Lowpass(enable);
    }
}

}  // namespace

void DialogsPoolEffects::Show() {
    DialogsPool* pool = DialogsPool::Current();
    if (s_fade || pool == nullptr || pool->Count() == 0) {
        return;
    }
    // Placed after the early return, so the filter is switched on once for each fade created.
    Lowpass(true);
    platform::SceneObject& object = platform::SceneObject::Create("Fade");
    auto& fade = object.AddComponent<RadialGradient>();
    s_fade = &fade;
    object.SetLayer(Dialog::LAYER);
    // The fade covers the target screen and is moved by half its size: at 1000 by 600 it sits at
    // (-500, -300) from its parent.
    const platform::Vector3 size = Help::TargetScreenSize();
    fade.SetContentSize({size.x, size.y});
    object.SetParent(&pool->Root().Object(), false);
    // Behind every dialog.
    object.transform().SetLocalPosition({-size.x / 2, -size.y / 2, 10});
    fade.SetProportional(false);
    fade.SetColor1(platform::Color32{6, 0, 39, 255}.ToColor());
    fade.SetColor2(platform::Color32{6, 0, 39, 0}.ToColor());
    // Starts fully transparent, so nothing is seen during the 0.2 second delay; then the shift
    // runs from 0.15 to 0.1 while the opacity rises.
    fade.SetOpacity(0);
    fade.SetUvShift(0.15f);
    fade.SetUvSpread(0.2f);
    fade.UpdateView(false);
    fade.RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionDelay>(0.2f),
        std::make_unique<ActionEaseSinOut>(ShiftAndFade(0.1f, OPACITY, SHOW_DURATION))));
}

void DialogsPoolEffects::Hide() {
    RadialGradient* fade = s_fade.Get();
    if (fade == nullptr || Waiting() > 0) {
        return;
    }
    Lowpass(false);
    // The opening sequence may still be running and would go on changing the same shift and
    // opacity.
    fade->StopAllActions();
    fade->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionDelay>(0.1f),
        std::make_unique<ActionEaseSinIn>(ShiftAndFade(0.15f, 0, HIDE_DURATION)),
        std::make_unique<ActionDestroy>(&fade->Object())));
    // Let go at once, not when the object is destroyed: a Show during the fade-out then creates a
    // new fade instead of relying on the one that is leaving.
    s_fade.Reset();
}

}  // namespace Alpha
