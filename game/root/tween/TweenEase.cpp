/*
 * Wraps an interval tween and forwards Start and Stop to it, the wrapper's own state being set up
 * first and torn down last.
 */
#include "game/root/tween/TweenEase.hpp"

#include "platform/io/errors.hpp"

namespace Tween {

namespace {

float DurationOf(const std::unique_ptr<TweenInterval>& tween) {
    if (!tween) {
        throw platform::ArgumentNullError("tween");
    }
    return tween->Duration();
}

}  // namespace

// The base initialises before _tween, so DurationOf reads the pointer before the move.
TweenEase::TweenEase(std::unique_ptr<TweenInterval> tween) : TweenInterval(DurationOf(tween)), _tween(std::move(tween)) {}

void TweenEase::Start(ITarget& target) {
    TweenInterval::Start(target);
    _tween->Start(target);
}

void TweenEase::Stop() {
    _tween->Stop();
    TweenInterval::Stop();
}

}  // namespace Tween
