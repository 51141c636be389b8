/*
 * Builds animations as small trees of actions and hands them to the target to run. The helpers at
 * the top make the parts: Sequence plays its children one after another, Together plays them at
 * once, With wraps an action in an ease, and Call puts a callback into the chain. A recipe first
 * reads what it needs from the target, then sets the starting state directly, then calls Run; the
 * order matters because the values read are often the ones the animation has to return to. Several
 * recipes call Run twice, and their timings are matched by hand.
 */
#include "ui/animations/Animations.hpp"

#include "core/random.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionDyeHard.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionOpacityTo.hpp"
#include "game/root/actions/ActionPositionDropTo.hpp"
#include "game/root/actions/ActionPositionRandom.hpp"
#include "game/root/actions/ActionScaleBy.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/actions/ActionUnion.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/Random.hpp"
#include "ui/Audio.hpp"
#include "ui/Palette.hpp"

#include <memory>
#include <numbers>

namespace Alpha {
namespace {

using Callback = Animations::Callback;
using Interval = std::unique_ptr<ActionInterval>;
using platform::Vector3;

constexpr float Pi = std::numbers::pi_v<float>;

Vector3 Uniform(float s) {
    return {s, s, s};
}

// Keeps the three colour channels, so a fade towards the result changes only the opacity. Recipes
// pass the colour read at their start, so a tint applied while the fade runs is pulled back to
// that earlier colour.
platform::Color WithAlpha(platform::Color color, float alpha) {
    return {color.r, color.g, color.b, alpha};
}

Interval Wait(float seconds) {
    return std::make_unique<ActionDelay>(seconds);
}

// Invokes the callback only when it is set.
std::unique_ptr<ActionCallFunc> Call(Callback callback) {
    // The lambda owns the callback, because it is invoked after the recipe has returned and its
    // parameters are gone.
    return std::make_unique<ActionCallFunc>([callback = std::move(callback)](IActionTarget*) {
        if (callback) {
            callback();
        }
    });
}

// The children are unique pointers and cannot be copied, so they are forwarded and end up owned by
// the sequence.
template <class... Children>
Interval Sequence(Children&&... children) {
    return std::make_unique<ActionSequence>(std::forward<Children>(children)...);
}

template <class... Children>
Interval Together(Children&&... children) {
    return std::make_unique<ActionUnion>(std::forward<Children>(children)...);
}

// Ease is named by the caller and the rest is deduced. Further numbers go to the ease after the
// inner action: With<ActionEaseBackOut>(inner, 1.70158f) builds ActionEaseBackOut(inner,
// 1.70158f).
template <class Ease, class... Parameter>
Interval With(Interval inner, Parameter... parameter) {
    return std::make_unique<Ease>(std::move(inner), parameter...);
}

Interval ScaleTo(Vector3 scale, float seconds) {
    return std::make_unique<ActionScaleTo>(scale, seconds);
}

Interval ColorTo(platform::Color color, float seconds) {
    return std::make_unique<ActionColorTo>(color, seconds);
}

Interval PositionTo(Vector3 position, float seconds) {
    return std::make_unique<ActionPositionTo>(position, seconds);
}

Interval PositionBy(Vector3 delta, float seconds) {
    return std::make_unique<ActionPositionBy>(delta, seconds);
}

Interval RotateBy(Vector3 degrees, float seconds) {
    return std::make_unique<ActionRotateBy>(degrees, seconds);
}

// Turns the sole ownership of the finished tree into the shared ownership RunAction takes. Each
// call starts a separate action, so two calls give two that run side by side.
void Run(IActionTarget& target, Interval action) {
    target.RunAction(std::shared_ptr<Action>(std::move(action)));
}

}  // namespace

// Two actions share the delay and both last 0.7 s. One fades the target out and moves it to the
// screen centre; the other closes the x scale in 0.35 s, runs action edge-on, and opens to 1.6 in
// another 0.35 s. With a delay of 1 s, action comes at about 1.35 s and callBack at about 1.7 s. A
// changed duration in one has to be matched in the other.
void Animations::Flip(IActionTarget& target, float delay, Callback callBack, Callback action) {
    const platform::Color rgb = target.Color();
    Run(target, Sequence(Wait(delay), Together(With<ActionEaseExponentialIn>(ColorTo(WithAlpha(rgb, 0), 0.7f)),
                                               With<ActionEaseExponentialInOut>(
                                                   PositionTo(Help::ScreenCenter(), 0.7f)))));
    Run(target, Sequence(Wait(delay), With<ActionEaseExponentialIn>(ScaleTo({0, 1.3f, 1.3f}, 0.35f)),
                         Call(std::move(action)), With<ActionEaseExponentialOut>(ScaleTo(Uniform(1.6f), 0.35f)),
                         Call(std::move(callBack))));
}

void Animations::VerticalFlipOut(IActionTarget& target, std::optional<float> delay, std::optional<std::string> sound,
                                 Callback callBack) {
    // Read at the call and used for both y and z, so the height is kept while x closes.
    const float y = target.Scale().y;
    // An explicit 0 means no wait at all; only a missing delay draws a random one.
    const float wait = delay ? *delay : platform::Random::Range(0.0f, 0.5f);
    Run(target, Sequence(Wait(wait), Call([sound = std::move(sound)] {
                             if (sound) {
                                 // Looked up when the wait is over, not at the call, so the sound
                                 // falls together with the turn and is skipped if there is no
                                 // manager at that moment.
                                 if (SoundManager* manager = SoundManager::Instance()) {
                                     manager->PlaySfx(*sound);
                                 }
                             }
                         }),
                         With<ActionEaseExponentialIn>(ScaleTo({0, y, y}, 0.3f)), Call(std::move(callBack))));
}

void Animations::VerticalFlipIn(IActionTarget& target, std::optional<float> delay, Callback callBack, float scale) {
    // Set before the wait, so the target stays edge-on, and thus unseen, until its turn begins.
    target.SetScale({0, scale, scale});
    const float wait = delay ? *delay : platform::Random::Range(0.0f, 0.3f);
    Run(target, Sequence(Wait(wait), With<ActionEaseExponentialOut>(ScaleTo(Uniform(scale), 0.3f)),
                         Call(std::move(callBack))));
}

// Chains the two halves: the closing one ends in a callback that runs action and then starts the
// opening one. The whole turn takes 0.6 s after the delay, and callback follows the second half.
// The sound is drawn here at the call, although it plays only after the delay.
void Animations::VerticalFlip(IActionTarget& target, float delay, Callback action, Callback callback, float scale) {
    // The lambda keeps just the address and runs after this function has returned, so the target
    // must still exist when the first half ends.
    IActionTarget* flipped = &target;
    VerticalFlipOut(target, delay, Audio::FlipSfx(),
                    [flipped, action = std::move(action), callback = std::move(callback), scale] {
                        if (action) {
                            action();
                        }
                        // The 0.0f is needed: without a delay VerticalFlipIn would wait up to 0.3
                        // s, and the target would hang edge-on in mid-turn.
                        VerticalFlipIn(*flipped, 0.0f, callback, scale);
                    });
}

// Closes towards a width of exactly 1, where VerticalFlipOut keeps the height it reads. A target
// at scale 1.5 therefore also narrows to 1 on the way.
void Animations::HorizontalFlipOut(IActionTarget& target, float delay, Callback callBack) {
    Run(target, Sequence(Wait(delay), With<ActionEaseExponentialIn>(ScaleTo({1, 0, 1}, 0.3f)),
                         Call(std::move(callBack))));
}

void Animations::HorizontalFlipIn(IActionTarget& target, float delay, Callback callBack, float scale) {
    target.SetScale({scale, 0, scale});
    Run(target, Sequence(Wait(delay), With<ActionEaseExponentialOut>(ScaleTo(Uniform(scale), 0.3f)),
                         Call(std::move(callBack))));
}

// Works like VerticalFlip, but without a sound and with the opening half fixed at scale 1. The
// target must outlive the first half here as well.
void Animations::HorizontalFlip(IActionTarget& target, float delay, Callback action, Callback callback) {
    IActionTarget* flipped = &target;
    HorizontalFlipOut(target, delay, [flipped, action = std::move(action), callback = std::move(callback)] {
        if (action) {
            action();
        }
        HorizontalFlipIn(*flipped, 0.0f, callback, 1.0f);
    });
}

void Animations::Stamp(IActionTarget& target, Callback callBack) {
    const platform::Color rgb = target.Color();
    // Read before the target is moved, because it is the place the stamp has to land on.
    const Vector3 p = target.Position();
    const Vector3 m = Help::ScreenCenter();
    target.SetColor(WithAlpha(rgb, 0));
    // Starts twice as far from the screen centre as the resting place, in the same direction: with
    // the centre at x 400 and the target at 500, it starts at 400 + 2 * 100 = 600. A target at the
    // centre only shrinks and fades in.
    target.SetPosition({m.x + 2 * (p.x - m.x), m.y + 2 * (p.y - m.y), p.z});
    target.SetScale(Uniform(1.5f));
    Run(target, Sequence(With<ActionEaseExponentialIn>(Together(PositionTo(p, 0.7f), ScaleTo(Uniform(1), 0.7f),
                                                                ColorTo(WithAlpha(rgb, 1), 0.7f))),
                         Call(std::move(callBack))));
}

// Leaves the target at scale 0 and alpha 0, so whoever shows it again has to restore both, as
// ShadeVoid does. The back ease makes it swell a little before it shrinks.
void Animations::Void(IActionTarget& target, float delay, Callback action, Callback callBack) {
    const platform::Color rgb = target.Color();
    Run(target, Sequence(Wait(delay), Call(std::move(action)),
                         Together(With<ActionEaseBackIn>(ScaleTo(Uniform(0), 0.4f), 1.70158f),
                                  With<ActionEaseExponentialIn>(ColorTo(WithAlpha(rgb, 0), 0.4f))),
                         Call(std::move(callBack))));
}

// Lets the target vanish through Void and then brings it back as a grey shade at full size. The
// callback runs when the 0.2 s tint starts, not when it ends, because ApplyColorFast returns at
// once.
void Animations::ShadeVoid(IActionTarget& target, float delay, Callback callback) {
    IActionTarget* shade = &target;
    Void(target, delay, {}, [shade, callback = std::move(callback)] {
        // Void left the scale at 0; without this the grey would be applied to something too small
        // to see.
        shade->SetScale(Uniform(1));
        shade->SetColor(Palette::WhiteTransparent);
        ApplyColorFast(*shade, Palette::MiddleGray, 0, {});
        if (callback) {
            callback();
        }
    });
}

// The scale factor is the final size, so the default 2 grows the target while it fades and a value
// below 1 shrinks it. The callback comes 0.7 s plus callBackDelay after the first delay.
void Animations::FadeOut(IActionTarget& target, float delay, float scaleFactor, Callback callBack,
                         float callBackDelay) {
    const platform::Color rgb = target.Color();
    Run(target, Sequence(Wait(delay),
                         With<ActionEaseBackOut>(Together(ScaleTo(Uniform(scaleFactor), 0.7f),
                                                          ColorTo(WithAlpha(rgb, 0), 0.7f)),
                                                 1.70158f),
                         Wait(callBackDelay), Call(std::move(callBack))));
}

// The reverse of FadeOut: here scaleFactor is the size it starts from. It ends at scale 1 and
// alpha 1 whatever the target had before, and it is already hidden during the delay.
void Animations::FadeIn(IActionTarget& target, float delay, float scaleFactor, Callback callBack,
                        float callBackDelay) {
    const platform::Color rgb = target.Color();
    target.SetColor(WithAlpha(rgb, 0));
    target.SetScale(Uniform(scaleFactor));
    Run(target, Sequence(Wait(delay),
                         With<ActionEaseBackOut>(Together(ScaleTo(Uniform(1), 0.7f), ColorTo(WithAlpha(rgb, 1), 0.7f)),
                                                 1.70158f),
                         Wait(callBackDelay), Call(std::move(callBack))));
}

void Animations::FadeOnCam(IActionTarget& target, Callback callBack) {
    Run(target, Sequence(Together(ScaleTo(Uniform(2), 0.5f), ColorTo(Palette::WhiteTransparent, 0.5f)),
                         Call(std::move(callBack))));
}

// Drops the target by startOffset at once and lets it rise back by the same amount: with y 200 and
// an offset of 50 it goes from 150 to 200. A negative offset makes it come from above.
void Animations::FastShow(IActionTarget& target, float startOffset, float delay) {
    const platform::Color rgb = target.Color();
    const Vector3 p = target.Position();
    target.SetColor(WithAlpha(rgb, 0));
    target.SetPosition({p.x, p.y - startOffset, p.z});
    Run(target, Sequence(Wait(delay), With<ActionEaseExponentialIn>(Together(
                                          ColorTo(WithAlpha(rgb, 1), 0.5f), PositionBy({0, startOffset, 0}, 0.5f)))));
}

// The target stays startOffset lower when this is over. If FastShow follows without the position
// being put back, it takes that lower place as the resting one: from y 200 with an offset of 50 it
// would end at 150.
void Animations::FastHide(IActionTarget& target, float startOffset, float delay, Callback callBack) {
    const platform::Color rgb = target.Color();
    Run(target, Sequence(Wait(delay),
                         With<ActionEaseExponentialIn>(
                             Together(ColorTo(WithAlpha(rgb, 0), 0.5f), PositionBy({0, -startOffset, 0}, 0.5f))),
                         Call(std::move(callBack))));
}

// Falls from four times its size to scale 1. The opacity takes 0.3 s and the bouncing scale 0.6 s,
// so the target is fully visible before it settles.
void Animations::DropDown(IActionTarget& target, float delay, Callback action, Callback callBack) {
    const platform::Color rgb = target.Color();
    target.SetColor(WithAlpha(rgb, 0));
    target.SetScale(Uniform(4));
    Run(target, Sequence(Wait(delay), Call(std::move(action)),
                         Together(std::make_unique<ActionOpacityTo>(1.0f, 0.3f),
                                  With<ActionEaseBounceOut>(ScaleTo(Uniform(1), 0.6f))),
                         Call(std::move(callBack))));
}

void Animations::MMFlyIn(IActionTarget& target, float width, float delay) {
    const Vector3 p = target.Position();
    // Half the screen width plus half the given width to the left, and 60 down: with a screen of
    // 1000 and a width of 200 that is 600 to the left. An item that rests in the middle thus
    // starts just outside the left edge.
    target.SetPosition(p + Vector3{-0.5f * (Help::TargetScreenSize().x + width), -60, 0});
    Run(target, Sequence(Wait(delay), With<ActionEaseElasticOut>(PositionTo(p, 0.5f), Pi / 4)));
}

void Animations::MMBubble(IActionTarget& target, float delay) {
    target.SetScale(Uniform(0));
    Run(target, Sequence(Wait(delay), With<ActionEaseBackOut>(ScaleTo(Uniform(1), 0.5f), 1.70158f)));
}

// The parameter transparent is the final alpha, so 1 leaves the target opaque. The jump of 400 in
// x and y is undone by the relative move, which brings it back to where it was.
void Animations::Bomb(IActionTarget& target, float transparent, float delay) {
    const platform::Color rgb = target.Color();
    target.SetPosition(target.Position() + Vector3{400, 400, 0});
    target.SetColor(WithAlpha(rgb, 0));
    Run(target, Sequence(Wait(delay), With<ActionEaseExponentialOut>(Together(
                                          PositionBy({-400, -400, 0}, 0.5f), ColorTo(WithAlpha(rgb, transparent), 0.5f)))));
}

// The colour's alpha is applied too, so this can also change how opaque the target is;
// ApplyOnlyColor is the one for a tint alone.
void Animations::ApplyColor(IActionTarget& target, platform::Color color, float delay, Callback callback) {
    Run(target, Sequence(Wait(delay), ColorTo(color, 0.5f), Call(std::move(callback))));
}

void Animations::ApplyColorFast(IActionTarget& target, platform::Color color, float delay, Callback callback) {
    Run(target, Sequence(Wait(delay), ColorTo(color, 0.2f), Call(std::move(callback))));
}

// Here action runs when the delay ends, before the tint, and nothing reports the end of the tint.
void Animations::ApplyOnlyColor(IActionTarget& target, platform::Color color, float delay, Callback action) {
    Run(target, Sequence(Wait(delay), Call(std::move(action)), std::make_unique<ActionDyeHard>(color, 0.2f)));
}

// Two actions work on one timeline. The first shows the target almost at once and lifts it by 30
// during a second; the second starts fading it 1.5 s after the delay and calls back at 2 s.
// Between them it stands still for about half a second. It stays 30 higher afterwards.
void Animations::FlyAway(IActionTarget& target, float delay, Callback action, Callback callBack) {
    const platform::Color rgb = target.Color();
    target.SetColor(WithAlpha(rgb, 0));
    Run(target, Sequence(Wait(delay), Call(std::move(action)), ColorTo(WithAlpha(rgb, 1), 0.01f),
                         With<ActionEaseExponentialOut>(PositionBy({0, 30, 0}, 1))));
    Run(target, Sequence(Wait(delay + 1.5f), ColorTo(WithAlpha(rgb, 0), 0.5f), Call(std::move(callBack))));
}

// Duration, turn and height are drawn anew at each call, so several targets blown together spread
// out. The time is 1 to 1.5 s, the turn 20 to 59 degrees and the height shift -40 to 39, since the
// integer Range leaves out its upper bound.
void Animations::BlowRight(IActionTarget& target, float delay, float zOffset, Callback callBack) {
    const float t = 1 + platform::Random::Range(0.0f, 0.5f);
    const int a = platform::Random::Range(20, 60);
    const float y = target.Position().y + static_cast<float>(platform::Random::Range(-40, 40));
    Run(target, Sequence(Wait(delay),
                         Together(RotateBy({0, 0, static_cast<float>(a)}, t),
                                  PositionTo({Help::TargetScreenMax().x + 100, y, zOffset}, t)),
                         Call(std::move(callBack))));
}

void Animations::GoTo(IActionTarget& target, platform::Vector3 position, float delay) {
    Run(target, Sequence(Wait(delay), With<ActionEaseBounceOut>(PositionTo(position, 0.4f))));
}

void Animations::FlyToBar(IActionTarget& target, platform::Vector3 position, float delay, Callback action,
                          Callback callBack) {
    // Starts 0.03 s before the flight ends, so the target disappears just as it arrives. The 0.57
    // and 0.03 add up to the 0.6 s of the drop below and must change with it.
    Run(target, Sequence(Wait(delay + 0.57f), ColorTo(Palette::WhiteTransparent, 0.03f)));
    Interval drop = std::make_unique<ActionPositionDropTo>(position.x, position.y + 25, position.z, 0.6f, 0.95f, false);
    Run(target, Sequence(Wait(delay), Call(std::move(action)),
                         With<ActionEaseExponentialIn>(With<ActionEaseSinIn>(std::move(drop))),
                         Call(std::move(callBack))));
}

// Returns to scale 1, not to the scale it had, so a target of another size ends at 1.
void Animations::Bubble(IActionTarget& target) {
    Run(target, Sequence(With<ActionEaseBackIn>(std::make_unique<ActionScaleBy>(0.3f, 0.2f), 1.70158f),
                         With<ActionEaseBounceOut>(ScaleTo(Uniform(1), 0.2f))));
}

// Stretches one axis and gives half as much on the other: x = 0.2 leads to (1.2, 0.9), and x =
// -0.2 to (0.8, 1.1). It then bounces back to scale 1.
void Animations::XBounce(IActionTarget& target, float x) {
    Run(target, Sequence(With<ActionEaseElasticIn>(ScaleTo({1 + x, 1 - 0.5f * x, 1}, 0.3f), -Pi / 4),
                         With<ActionEaseBounceOut>(ScaleTo(Uniform(1), 0.3f))));
}

// The turns are relative and add up to zero (5 - 10 + 5), so a target that was already tilted
// comes back to its own tilt.
void Animations::Shake(IActionTarget& target) {
    Run(target, Sequence(With<ActionEaseExponentialOut>(RotateBy({0, 0, 5}, 0.1f)),
                         With<ActionEaseExponentialInOut>(RotateBy({0, 0, -10}, 0.2f)),
                         With<ActionEaseExponentialIn>(RotateBy({0, 0, 5}, 0.1f))));
}

// First drifts for 2 s over 30 percent of the way to collapsePoint, then moves for 1 s to a random
// position that ActionPositionRandom derives from that point. From x 0 with the point at 100, the
// first part ends at 30. There is no callback, so a caller that removes the target afterwards has
// to count the 3 s itself.
void Animations::MagneticBlowUp(IActionTarget& target, platform::Vector3 collapsePoint) {
    const int a = Help::Random().Next(-45, 45);
    const int b = Help::Random().Next(-90, 90);
    const Vector3 p = target.Position();
    Run(target, Sequence(With<ActionEaseExponentialOut>(Together(RotateBy({0, 0, static_cast<float>(a)}, 2),
                                                                 PositionTo(p + (collapsePoint - p) * 0.3f, 2))),
                         With<ActionEaseExponentialOut>(
                             Together(RotateBy({0, 0, static_cast<float>(b)}, 1),
                                      std::make_unique<ActionPositionRandom>(collapsePoint, 100.0f, 300.0f, 1.0f)))));
}

}  // namespace Alpha
