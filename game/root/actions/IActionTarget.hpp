#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Vector3.hpp"

#include <memory>

namespace Alpha {

class Action;

// Anything actions can animate: controls (ActionObject), wrappers around bare nodes and
// renderers, and the few nodes that implement it themselves. Rotations are Euler degrees;
// Position and Rotation are parent-relative while ActionsLocalMode is true, else world
// values. The action manager knows targets by identity, never by value.
class IActionTarget {
public:
    virtual ~IActionTarget() = default;

    virtual platform::Vector3 Scale() const = 0;
    virtual void SetScale(platform::Vector3 scale) = 0;
    virtual platform::Vector3 Position() const = 0;
    virtual void SetPosition(platform::Vector3 position) = 0;
    virtual platform::Vector3 Rotation() const = 0;
    virtual void SetRotation(platform::Vector3 degrees) = 0;
    virtual platform::Color Color() const = 0;
    virtual void SetColor(platform::Color color) = 0;
    virtual bool ActionsLocalMode() const = 0;
    virtual void SetActionsLocalMode(bool local) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;

    // Routed to the root controller's action manager; all four do nothing while the
    // application quits. A running action is stopped by identity, so callers keep the
    // shared handle they ran.
    virtual void RunAction(std::shared_ptr<Action> action) = 0;
    virtual void StopAction(const Action& action) = 0;
    // The first running action of this target, in run order, that carries the tag.
    virtual void StopAction(int tag) = 0;
    virtual void StopAllActions() = 0;

    // Whether what the target drives still exists. The manager drops a target that answers
    // false at its next visit, stopping its actions without stepping them, so no step
    // writes into a destroyed object.
    virtual bool Exists() const = 0;
};

}  // namespace Alpha
