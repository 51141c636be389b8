#pragma once

#include "game/root/tween/TimeMode.hpp"
#include "platform/engine/Color.hpp"
#include "platform/engine/Vector3.hpp"

#include <memory>

namespace platform {
class Component;
}

namespace Tween {

class BaseTween;

// Anything the tween library animates. Every target is a scene component (Component()),
// so the manager can tell, through a weak handle, that it has been destroyed. Rotations
// are Euler degrees; Position and Rotation are world values, the Local ones relative to the
// parent; Scale is always relative to the parent. Targets are known by identity.
class ITarget {
public:
    virtual ~ITarget() = default;

    virtual platform::Vector3 Scale() const = 0;
    virtual void SetScale(platform::Vector3 scale) = 0;
    virtual platform::Vector3 Position() const = 0;
    virtual void SetPosition(platform::Vector3 position) = 0;
    virtual platform::Vector3 LocalPosition() const = 0;
    virtual void SetLocalPosition(platform::Vector3 position) = 0;
    virtual platform::Vector3 Rotation() const = 0;
    virtual void SetRotation(platform::Vector3 degrees) = 0;
    virtual platform::Vector3 LocalRotation() const = 0;
    virtual void SetLocalRotation(platform::Vector3 degrees) = 0;
    virtual platform::Color Color() const = 0;
    virtual void SetColor(platform::Color color) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;

    // Routed to TweenManager::Instance(). A running tween is stopped by identity.
    virtual void RunTween(std::shared_ptr<BaseTween> tween, TimeMode timeMode = TimeMode::Default) = 0;
    virtual void StopTween(const BaseTween& tween) = 0;
    // The first running tween of this target, in run order, that carries the tag.
    virtual void StopTween(int tag) = 0;
    virtual void StopAllTweens() = 0;

    // The component this target is.
    virtual platform::Component& TargetComponent() = 0;
};

}  // namespace Tween
