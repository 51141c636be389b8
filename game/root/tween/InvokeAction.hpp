#pragma once

#include "game/root/tween/InvokeBase.hpp"

#include <functional>
#include <tuple>

namespace Tween {

// Calls a callback: InvokeAction<> a parameterless one, InvokeAction<T> one taking a
// stored value.
template <class... T>
class InvokeAction final : public InvokeBase {
public:
    explicit InvokeAction(std::function<void(const T&...)> action, T... val, bool reusable = false)
        : InvokeBase(reusable), _action(std::move(action)), _val(std::move(val)...) {}

protected:
    void Invoke() override {
        if (_action) {
            std::apply(_action, _val);
        }
    }

private:
    std::function<void(const T&...)> _action;
    std::tuple<T...> _val;
};

}  // namespace Tween
