/*
 * Destroys the object through a weak handle, then clears it against a repeat.
 */
#include "game/root/actions/ActionDestroy.hpp"

#include "platform/engine/destroy.hpp"

namespace Alpha {

void ActionDestroy::Update(float) {
    if (platform::EngineObject* obj = _obj.Get()) {
        platform::Destroy(obj);
        _obj.Reset();
    }
}

}  // namespace Alpha
