#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/EngineObject.hpp"
#include "platform/engine/Graphic.hpp"
#include "platform/engine/WeakHandle.hpp"

namespace platform {

// The engine's selectable canvas-UI control (a button, a toggle) in its least form: the
// graphic that shows its state, which may sit on another object. Null until set and once
// that graphic has been destroyed.
class Selectable : public Component {
public:
    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }

private:
    WeakHandle<Graphic> _targetGraphic;
};

}  // namespace platform
