#pragma once

#include "game/root/tween/TweenInstant.hpp"

namespace Tween {

// Base of the invoke tweens: calls back when updated. A single-use invoke (the default) is
// called at most once in its life, however often a composite updates it or it is run
// again; a reusable one at every update it receives. An empty callback does nothing.
class InvokeBase : public TweenInstant {
public:
    bool Invoked() const { return _invoked < 0; }
    bool Reusable() const { return _invoked == 1; }

    void Update(float) override {
        if (_invoked < 0) {
            return;
        }
        if (_invoked == 0) {
            _invoked = -1;
        }
        Invoke();
    }

protected:
    explicit InvokeBase(bool reusable) : _invoked(reusable ? 1 : 0) {}
    virtual void Invoke() = 0;

private:
    // 1 reusable; 0 single use, not called yet; -1 single use, called.
    int _invoked;
};

}  // namespace Tween
