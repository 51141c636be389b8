/*
 * Destroys the held object on the first update that finds it alive.
 */
#include "game/root/tween/DestroyObject.hpp"

#include "platform/engine/destroy.hpp"

namespace Tween {

void DestroyObject::Update(float) {
    if (platform::EngineObject* obj = _obj.Get()) {
        if (_delay <= 0.0f) {
            platform::DestroyImmediate(obj);
        } else {
            platform::Destroy(obj, _delay);
        }
        // With a delay the object is still alive now, so without this a second update would
        // schedule it again.
        _obj.Reset();
    }
}

}  // namespace Tween
