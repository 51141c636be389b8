#pragma once

#include "game/root/tween/TweenInstant.hpp"
#include "platform/engine/EngineObject.hpp"
#include "platform/engine/WeakHandle.hpp"

namespace Tween {

// Destroys an engine object once: at once with no delay, else after `delay` seconds of
// scaled time; an object already gone, or a second update, destroys nothing.
class DestroyObject final : public TweenInstant {
public:
    explicit DestroyObject(platform::EngineObject* obj, float delay = 0.0f) : _obj(obj), _delay(delay) {}

    void Update(float) override;

private:
    platform::WeakHandle<platform::EngineObject> _obj;
    float _delay;
};

}  // namespace Tween
