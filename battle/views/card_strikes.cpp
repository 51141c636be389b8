/*
 * Animates a melee hit and a shot as action sequences, with the damage supplied by the caller as a
 * function. Both calls return at once; the damage lands later, when Recoil has pushed the target
 * back and runs the action, whose HitResult decides whether the target settles and how the
 * callback is reached. A hit runs on the attacker, then the target, then the attacker again. A
 * shot runs on a tracer of its own, so it goes on without the shooter. The target is held by plain
 * pointer and must live until the damage has landed.
 */
#include "battle/views/card_strikes.hpp"

#include "battle/views/CardView.hpp"
#include "battle/views/action_steps.hpp"
#include "battle/views/battle_effects.hpp"
#include "core/random.hpp"
#include "game/root/MathEx.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionDestroy.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/actions/ActionUnion.hpp"
#include "game/root/screen_metrics.hpp"
#include "game/root/shake.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/sprites/Sprite.hpp"
#include "platform/sprites/SpriteCamera.hpp"
#include "platform/sprites/SpriteAnimator.hpp"
#include "platform/sprites/SpriteCollection.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSprite.hpp"

#include <memory>
#include <string>

namespace Alpha {

namespace {

using platform::Vector3;

// The shake of a heavy blow: above 5.
constexpr int ShakeAbove = 5;
// 180 divided by pi, for the transforms take degrees.
constexpr float DegreesPerRadian = 57.29578f;

void ShakeCamera() {
    if (platform::SpriteCamera* camera = Help::Camera()) {
        Help::Shake(*camera);
    }
}

// The flash over the target of a melee blow.
void Flash(Vector3 at) {
    // The flash is a separate object, so it stays in place while the target recoils. It fades in
    // for 0.2 s and out for 0.3 s, waits 0.5 s and destroys itself, 1 s in all.
    auto& flash = platform::SceneObject::Create("Hit").AddComponent<KSprite>();
    flash.transform().SetPosition(at);
    flash.SetColor(Palette::WhiteTransparent);
    flash.Load(Atlases::Cards, "Hit");
    flash.RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionColorTo>(platform::Color::White(), 0.2f)),
        std::make_unique<ActionEaseExponentialIn>(std::make_unique<ActionColorTo>(Palette::WhiteTransparent, 0.3f)),
        std::make_unique<ActionDelay>(0.5f), std::make_unique<ActionDestroy>(&flash.Object())));
}

// The target moves `away` units along y and turns by a random angle in 0.1 s, then the
// damage lands; a survivor moves back and turns upright again.
void Recoil(KGUI& target, float away, std::function<HitResult()> action, std::function<void(HitResult)> after) {
    const auto angle = static_cast<float>(Help::Random().Next(-20, 20));
    KGUI* hit = &target;
    target.RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionUnion>(
            std::make_unique<ActionPositionBy>(Vector3{0, away, 0}, 0.1f),
            std::make_unique<ActionRotateBy>(Vector3{0, 0, angle}, 0.1f))),
        CallStep([hit, away, action = std::move(action), after = std::move(after)] {
            // The damage is applied here, once the recoil has ended, and not when the sequence is
            // queued.
            const HitResult result = action();
            if (!TargetDies(result)) {
                // The move back is relative, so it undoes exactly the push (-25, then 25), while
                // the turn goes to an absolute 0 and needs no memory of the random angle.
                hit->RunAction(std::make_shared<ActionEaseExponentialIn>(std::make_unique<ActionUnion>(
                    std::make_unique<ActionPositionBy>(Vector3{0, -away, 0}, 0.1f),
                    std::make_unique<ActionRotateTo>(Vector3{0, 0, 0}, 0.1f))));
            }
            // This does not wait for the target to settle: after a melee blow the attacker starts
            // back while the target is still moving.
            after(result);
        })));
}

// A hidden sprite on the atlas of the effect frames, which shows once its clip plays (a
// clip's frames are drawn from the atlas its sprite already has).
platform::SpriteAnimator& AddEffectSprite(platform::SceneObject& object, const char* firstFrame) {
    auto& sprite = object.AddComponent<platform::Sprite>();
    sprite.SetSprite(platform::Engine::Get().Resources().Load<platform::SpriteCollection>(Atlases::Gameplay), firstFrame);
    sprite.SetColor(Palette::WhiteTransparent);
    return object.AddComponent<platform::SpriteAnimator>();
}

void ShowEffect(platform::SpriteAnimator& animator, const std::string& clip) {
    if (auto* sprite = animator.Object().GetComponent<platform::Sprite>()) {
        // AddEffectSprite left the sprite transparent, so without this the clip would play unseen.
        sprite->SetColor(platform::Color::White());
    }
    PlayEffectClip(animator, clip);
}

}  // namespace

void PlayHit(CardView& attacker, KGUI& target, std::function<HitResult()> action, std::function<void()> callback) {
    platform::Transform& self = attacker.transform();
    self.SetPosition(self.Position() + Vector3{0, 0, -5});
    // Taken after the rise, so start holds the raised z. From z 0 the card dashes and returns at
    // -5, and only the last step adds 5 to reach 0 again; the two offsets must stay equal and
    // opposite.
    const Vector3 start = self.Position();
    const Vector3 aim = target.transform().Position();
    const bool above = start.y > aim.y;
    // An attacker at y -200 facing a target at y 100 is not above it, so it stops at y 0 and the
    // target is pushed by +25, away from it. Keeping start.z holds the card raised during the
    // dash.
    const Vector3 approach{aim.x, aim.y + (above ? 100.0f : -100.0f), start.z};
    attacker.PlaySFX(CardView::SFX::Attack);
    CardView* card = &attacker;
    KGUI* hit = &target;
    // Mutable because action is moved out when the lambda runs, so it can serve a single impact.
    auto arrive = [card, hit, above, start, action = std::move(action), callback = std::move(callback)]() mutable {
        // The attack is read at impact and before the damage is applied, so a change made by the
        // blow itself does not count.
        if (card->ATK() > ShakeAbove) {
            ShakeCamera();
        }
        Flash(hit->transform().Position() + Vector3{0, 0, -1});
        Recoil(*hit, above ? -25.0f : 25.0f, std::move(action), [card, start, callback](HitResult result) {
            // A dead attacker is not touched again: it gets no way back and no lowering, only the
            // callback.
            if (AttackerDies(result)) {
                if (callback) {
                    callback();
                }
                return;
            }
            card->RunAction(std::make_shared<ActionSequence>(
                std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionPositionTo>(start, 0.25f)),
                CallStep([card, callback] {
                    platform::Transform& own = card->transform();
                    own.SetPosition(own.Position() + Vector3{0, 0, 5});
                    if (callback) {
                        callback();
                    }
                })));
        });
    };
    attacker.RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialIn>(std::make_unique<ActionPositionTo>(approach, 0.17f)),
        CallStep(std::move(arrive))));
}

void PlayShot(CardView& shooter, KGUI& target, int damage, std::function<HitResult()> action, float delay,
              std::function<void()> callback) {
    // Both positions are read now, before the delay, so the tracer's path and angle and the side
    // of the recoil ignore later moves of either card.
    const Vector3 from = shooter.transform().Position();
    const Vector3 aim = target.transform().Position();
    const float angle = MathEx::AngleForLine({from.x, from.y}, {aim.x, aim.y}) * DegreesPerRadian;
    const bool above = from.y > aim.y;

    auto& tracer = platform::SceneObject::Create("Tracer").AddComponent<KSprite>();
    tracer.transform().SetPosition(from + Vector3{0, 0, 1});
    tracer.transform().SetLocalScale({0.7f, 0.7f, 1});
    tracer.transform().SetLocalEulerAngles({0, 0, angle});
    tracer.SetColor(Palette::WhiteTransparent);
    tracer.Load(Atlases::Cards, "Shot");
    // The burst hangs under the tracer, so it flies with it and appears where the tracer ends.
    platform::SceneObject& burst = platform::SceneObject::Create("Burst", &tracer.Object());
    burst.transform().SetLocalPosition({0, 0, -0.1f});
    platform::SpriteAnimator& tracerAnimator = AddEffectSprite(burst, "Explosion1");

    platform::SceneObject& muzzle = platform::SceneObject::Create("Shot", &shooter.Object());
    muzzle.transform().SetLocalPosition({0, 0, -3});
    // The angle is set in world space, so a shooter that is itself turned does not throw the
    // muzzle off the line to the target.
    muzzle.transform().SetEulerAngles({0, 0, angle});
    platform::SpriteAnimator& muzzleAnimator = AddEffectSprite(muzzle, "Muzzle1");
    // The muzzle gets its own action holder, so its 0.4 s life does not depend on actions run on
    // the shooter.
    auto& muzzleTimer = muzzle.AddComponent<KGUI>();

    // The callback comes once: at a killing blow, or at the end of the tracer's wait.
    auto pending = std::make_shared<std::function<void()>>(std::move(callback));
    auto finish = [pending] {
        if (*pending) {
            // The function is taken out and the shared slot cleared before the call, so a second
            // finish, even one made from inside the callback, finds it empty.
            auto call = std::move(*pending);
            *pending = nullptr;
            call();
        }
    };
    KGUI* hit = &target;
    // A plain pointer will do here: the tracer's own sequence runs the impact, and its destroy
    // step comes last.
    platform::SpriteAnimator* tracerClips = &tracerAnimator;
    // The shooter (and its muzzle with it) may be gone by the time the shot fires.
    auto fire = [shooterAlive = platform::WeakHandle<CardView>(&shooter),
                 animator = platform::WeakHandle<platform::SpriteAnimator>(&muzzleAnimator),
                 timer = platform::WeakHandle<KGUI>(&muzzleTimer)] {
        if (animator.Get() != nullptr && timer.Get() != nullptr) {
            ShowEffect(*animator.Get(), "Shot");
            timer.Get()->RunAction(std::make_shared<ActionSequence>(
                std::make_unique<ActionDelay>(0.4f), std::make_unique<ActionDestroy>(&timer.Get()->Object())));
        }
        // The sound has its own check, and a missing shooter stops neither the tracer nor the
        // damage.
        if (CardView* card = shooterAlive.Get()) {
            card->PlaySFX(CardView::SFX::Attack);
        }
    };
    auto impact = [hit, damage, above, tracerClips, finish, action = std::move(action)]() mutable {
        // The damage was passed in by value, so the shake does not need the shooter, unlike
        // PlayHit, which asks the card.
        if (damage > ShakeAbove) {
            ShakeCamera();
        }
        ShowEffect(*tracerClips, Help::Random().NextDouble() > 0.5 ? "Explosion" : "Explosion2");
        Recoil(*hit, above ? -25.0f : 25.0f, std::move(action), [finish](HitResult result) {
            if (TargetDies(result)) {
                finish();
            }
        });
    };
    // With a delay of 0.2 s the impact starts at 0.25 s and the damage lands at 0.35 s after the
    // recoil. A killing blow calls back then; otherwise finish runs at 0.65 s, as the wait counts
    // from the impact and not from the damage.
    tracer.RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionDelay>(delay), CallStep(std::move(fire)),
        std::make_unique<ActionUnion>(
            std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionColorTo>(platform::Color::White(), 0.01f)),
            std::make_unique<ActionPositionTo>(aim + Vector3{0, 0, -1}, 0.05f)),
        CallStep(std::move(impact)), std::make_unique<ActionDelay>(0.4f), CallStep(finish),
        std::make_unique<ActionDestroy>(&tracer.Object())));
}

}  // namespace Alpha
