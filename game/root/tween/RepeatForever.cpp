/*
 * Steps a timed child directly and starts it again each time it reports that it is done.
 */
#include "game/root/tween/RepeatForever.hpp"

#include "platform/io/errors.hpp"

namespace Tween {

RepeatForever::RepeatForever(std::unique_ptr<TweenInterval> tween) : _tween(std::move(tween)) {
    if (!_tween) {
        throw platform::ArgumentNullError("tween");
    }
}

void RepeatForever::Start(ITarget& target) {
    BaseTween::Start(target);
    _tween->Start(target);
}

void RepeatForever::Stop() {
    _target = nullptr;
    _tween->Stop();
}

void RepeatForever::Step(float dt) {
    _tween->Step(dt);
    // A callback inside the child's step may have stopped this tween and cleared _target, so that
    // is checked before the restart uses it.
    if (_target == nullptr || !_tween->Done()) {
        return;
    }
    _tween->Stop();
    _tween->Start(*_target);
    _tween->Update(0.0f);
}

}  // namespace Tween
