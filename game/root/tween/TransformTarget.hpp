#pragma once

#include "game/root/tween/TweenTarget.hpp"

namespace Tween {

// Drives the node of its object; Target() is that node's transform.
class TransformTarget : public TweenTarget {
public:
    platform::Transform& Target() const { return Object().transform(); }
};

}  // namespace Tween
