#pragma once

#include "game/root/actions/ActionInstant.hpp"
#include "platform/engine/EngineObject.hpp"
#include "platform/engine/WeakHandle.hpp"

namespace Alpha {

// Destroys a scene object or a component when stepped (the engine's destroy at the end of
// the frame), once: a second update, or an object already gone, destroys nothing.
class ActionDestroy final : public ActionInstant {
public:
    explicit ActionDestroy(platform::EngineObject* obj) : _obj(obj) {}

    void Update(float) override;

private:
    platform::WeakHandle<platform::EngineObject> _obj;
};

}  // namespace Alpha
