/*
 * Animates a dialog by running a scale and a move together and then a callback that hands over to
 * the base Dialog. SlideIn ends in the base opening step, so touch returns only after the motion,
 * and AnimateOut delays the base closing step in the same way. FastAnimateOut turns this round:
 * the base step runs first and the object is destroyed after its slide.
 */
#include "screens/shell/BaseAnimationDialog.hpp"

#include "game/root/SoundManager.hpp"
#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/actions/ActionUnion.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"

namespace Alpha {
namespace {

constexpr float SlideWidths = 0.6f;

float SlideDistance() {
    return SlideWidths * Help::TargetScreenSize().x;
}

// The union plays both actions over the same time under one easing, and the sequence calls `done`
// once the union has finished.
void Run(BaseAnimationDialog& dialog, std::unique_ptr<ActionInterval> scale,
         std::unique_ptr<ActionInterval> move, std::function<void()> done) {
    dialog.RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialInOut>(
            std::make_unique<ActionUnion>(std::move(scale), std::move(move))),
        std::make_unique<ActionCallFunc>([done = std::move(done)](IActionTarget*) { done(); })));
}

}  // namespace

void BaseAnimationDialog::Play(std::shared_ptr<const platform::AudioClip>& clip, const char* path) {
    if (!clip) {
        clip = SoundManager::GetClip(path);
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySfx(clip, true);
    }
}

void BaseAnimationDialog::SlideIn(float side, bool fast) {
    Play(openSfx, OpenSfx);
    // The dialog starts with no width, off to one side: on a screen 1000 wide, side -1 starts it
    // at x = -600. The move then ends at the screen's centre, an absolute position, while SlideOut
    // moves relative to where the dialog stands.
    transform().SetLocalScale({0, 1, 1});
    transform().SetLocalPosition({side * SlideDistance(), 0, 0});
    Run(*this, std::make_unique<ActionScaleTo>(platform::Vector3{1, 1, 1}, DURATION),
        std::make_unique<ActionPositionTo>(Help::ScreenCenter(), DURATION), [this, fast] {
            if (fast) {
                Dialog::FastAnimateIn();
            } else {
                Dialog::AnimateIn();
            }
        });
}

void BaseAnimationDialog::SlideOut(float side, std::function<void()> done) {
    Run(*this, std::make_unique<ActionScaleTo>(platform::Vector3{0, 1, 1}, DURATION),
        std::make_unique<ActionPositionBy>(platform::Vector3{side * SlideDistance(), 0, 0}, DURATION),
        std::move(done));
}

void BaseAnimationDialog::AnimateIn() {
    SlideIn(-1, false);
}

void BaseAnimationDialog::FastAnimateIn() {
    SlideIn(1, true);
}

void BaseAnimationDialog::AnimateOut(CloseBehavior afterClose) {
    Play(closeSfx, CloseSfx);
    SlideOut(1, [this, afterClose] { Dialog::AnimateOut(afterClose); });
}

void BaseAnimationDialog::FastAnimateOut(CloseBehavior afterClose) {
    (void)afterClose;
    // JustShowNext frees the back key and moves the pool on without destroying this object, which
    // still has to live through its slide.
    Dialog::FastAnimateOut(CloseBehavior::JustShowNext);
    SlideOut(-1, [this] { platform::Destroy(&Object()); });
}

}  // namespace Alpha
