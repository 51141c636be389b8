/*
 * Shows a hand sprite that is moved entirely by actions. Both ShowHand overloads call Create,
 * which sends the old hand away and registers a new one, then the matching Load, which builds the
 * bob or the glide. The static methods reach the current hand through s_instance. Destroy clears
 * that handle before the exit animation, so an old hand may still be shrinking while a new one is
 * already registered and running.
 */
#include "screens/shell/TutorialHand.hpp"

#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionDestroy.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionOpacityTo.hpp"
#include "game/root/actions/ActionRepeat.hpp"
#include "game/root/actions/ActionRepeatForever.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/actions/ActionUnion.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/errors.hpp"
#include "platform/sprites/BaseSprite.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"

#include <memory>

namespace Alpha {
namespace {

constexpr float BobDistance = 20.0f;
constexpr float HandZ = -5.0f;
// A glide starts and ends at this scale: a pass shrinks the hand from 1.3 to 1 as it appears and
// grows it back as it fades, so the next pass starts without a jump.
constexpr float GlideScale = 1.3f;

// One bob: away from the rest position and back, 0.5 s each way.
std::unique_ptr<ActionInterval> Bob(bool flip) {
    // Unflipped, y goes from 0 to -20 and back to 0. The two moves are relative and cancel out, so
    // repeated bobs do not drift.
    const float d = flip ? BobDistance : -BobDistance;
    return std::make_unique<ActionSequence>(
        std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionPositionBy>(0.0f, d, 0.0f, 0.5f)),
        std::make_unique<ActionEaseExponentialIn>(std::make_unique<ActionPositionBy>(0.0f, -d, 0.0f, 0.5f)));
}

// One glide: appear at `from`, wait, slide to `to`, fade out growing, wait.
std::unique_ptr<ActionInterval> Glide(platform::Vector3 from, platform::Vector3 to) {
    // The position is set anew at the start because the pass before ended at `to`. One pass lasts
    // 2.2 s: 0.3 + 0.2 + 0.7 + 0.5 + 0.5.
    return std::make_unique<ActionSequence>(
        std::make_unique<ActionCallFunc>([from](IActionTarget* target) { target->SetPosition({from.x, from.y, 0.0f}); }),
        std::make_unique<ActionEaseBackOut>(std::make_unique<ActionUnion>(std::make_unique<ActionScaleTo>(1.0f, 0.3f),
                                                                          std::make_unique<ActionOpacityTo>(1.0f, 0.3f))),
        std::make_unique<ActionDelay>(0.2f),
        std::make_unique<ActionEaseSinInOut>(std::make_unique<ActionPositionTo>(to.x, to.y, 0.0f, 0.7f)),
        std::make_unique<ActionEaseBackIn>(std::make_unique<ActionUnion>(std::make_unique<ActionScaleTo>(GlideScale, 0.5f),
                                                                         std::make_unique<ActionOpacityTo>(0.0f, 0.5f))),
        std::make_unique<ActionDelay>(0.5f));
}

}  // namespace

TutorialHand& TutorialHand::Create() {
    // The old hand must be unregistered first, since Awake takes the handle only when it is empty.
    DestroyHand();
    platform::SceneObject& object = platform::SceneObject::Create(ObjectName);
    return object.AddComponent<TutorialHand>();
}

void TutorialHand::ShowHand(platform::Vector3 position, int count, bool flip) {
    Create().Load(position, count, flip);
}

void TutorialHand::ShowHand(platform::Vector3 from, platform::Vector3 to, int count, bool flip) {
    Create().Load(from, to, count, flip);
}

void TutorialHand::DestroyHand() {
    if (TutorialHand* hand = s_instance.Get()) {
        hand->Destroy(true);
    }
}

void TutorialHand::SetCovered(bool covered) {
    if (TutorialHand* hand = s_instance.Get()) {
        // Only the registered hand is switched; one that is already shrinking away is no longer
        // reachable here.
        hand->Object().SetActive(!covered);
    }
}

void TutorialHand::Awake() {
    KSprite::Awake();
    if (s_instance.Get() == nullptr) {
        s_instance = platform::WeakHandle<TutorialHand>(this);
    }
}

void TutorialHand::OnDestroy() {
    // An old hand that finishes shrinking after a new one was made must leave the new one's handle
    // alone.
    if (s_instance.Get() == this) {
        s_instance.Reset();
    }
    KSprite::OnDestroy();
}

void TutorialHand::Destroy(bool animate) {
    if (s_instance.Get() == this) {
        s_instance.Reset();
    }
    // A covered hand runs no actions: it would never shrink away.
    if (!animate || !Object().ActiveSelf()) {
        platform::Destroy(&Object());
        return;
    }
    // An endless bob or glide would otherwise go on while the hand shrinks.
    StopAllActions();
    RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseElasticIn>(std::make_unique<ActionScaleTo>(0.0f, 0.5f), -0.7853982f),
        std::make_unique<ActionDestroy>(&Object())));
}

void TutorialHand::Load() {
    throw platform::NotSupportedError("Loading TutorialHand without parameters doesn't supported!");
}

void TutorialHand::LoadSprite(bool flip) {
    SetSortingOrder(Order);
    KSprite::Load(Atlases::Tutorial, SpriteName);
    // The mirror goes on the sprite, since the actions change the scale of the hand itself.
    if (flip && Sprite() != nullptr) {
        Sprite()->SetScale({1.0f, -1.0f, 1.0f});
    }
}

void TutorialHand::Load(platform::Vector3 position, int count, bool flip) {
    LoadSprite(flip);
    _points = {{position.x, position.y, HandZ}};
    transform().SetLocalPosition({position.x, position.y, HandZ});
    transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    // The endless bob is started as an action of its own once the hand has grown in.
    if (count < 1) {
        RunAction(std::make_shared<ActionSequence>(
            std::make_unique<ActionEaseElasticOut>(std::make_unique<ActionScaleTo>(1.0f, 0.5f), 0.7853982f),
            std::make_unique<ActionCallFunc>([flip](IActionTarget* target) {
                target->RunAction(std::make_shared<ActionRepeatForever>(Bob(flip)));
            })));
        return;
    }
    // A count of 3 lasts 4 s: 0.5 s growing, three bobs of 1 s and 0.5 s shrinking.
    RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseBackOut>(std::make_unique<ActionScaleTo>(1.0f, 0.5f)),
        std::make_unique<ActionRepeat>(Bob(flip), count),
        std::make_unique<ActionEaseElasticIn>(std::make_unique<ActionScaleTo>(0.0f, 0.5f), -0.7853982f)));
}

void TutorialHand::Load(platform::Vector3 from, platform::Vector3 to, int count, bool flip) {
    // The hand starts transparent, so it stays unseen until the first pass fades it in.
    SetColor(Palette::WhiteTransparent);
    LoadSprite(flip);
    _points = {{from.x, from.y, 0.0f}, {to.x, to.y, 0.0f}};
    transform().SetLocalScale({GlideScale, GlideScale, GlideScale});
    transform().SetLocalPosition({from.x, from.y, 0.0f});
    if (count < 1) {
        RunAction(std::make_shared<ActionRepeatForever>(Glide(from, to)));
    } else {
        RunAction(std::make_shared<ActionRepeat>(Glide(from, to), count));
    }
}

}  // namespace Alpha
