#pragma once

#include "game/root/actions/IActionTarget.hpp"
#include "platform/engine/EngineObject.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <memory>

namespace Alpha {

// Runs actions on a bare scene node. Create it with std::make_shared: while it has running
// actions the manager keeps it alive, so a caller may run an action on a temporary
// wrapper; to stop actions later, keep and reuse the same wrapper (two wrappers over one
// node are two targets). It has no colour: colour, opacity and dye actions fail at their
// start. Hiding deactivates the whole object with its children. When the node is destroyed
// the manager drops this target's actions at its next visit.
class ActionTransformTarget : public IActionTarget, public std::enable_shared_from_this<ActionTransformTarget> {
public:
    explicit ActionTransformTarget(platform::Transform& node, bool local = true);

    // Null once the node has been destroyed.
    platform::Transform* transform() const { return _transform.Get(); }

    platform::Vector3 Scale() const override;
    void SetScale(platform::Vector3 scale) override;
    platform::Vector3 Position() const override;
    void SetPosition(platform::Vector3 position) override;
    platform::Vector3 Rotation() const override;
    void SetRotation(platform::Vector3 degrees) override;
    // Raise NotSupportedError "Color is not supported by Transform component".
    platform::Color Color() const override;
    void SetColor(platform::Color color) override;
    bool Visible() const override;
    void SetVisible(bool visible) override;
    bool ActionsLocalMode() const override { return _local; }
    void SetActionsLocalMode(bool local) override { _local = local; }

    // Raises std::bad_weak_ptr for a wrapper not owned by a std::shared_ptr.
    void RunAction(std::shared_ptr<Action> action) override;
    void StopAction(const Action& action) final;
    void StopAction(int tag) final;
    void StopAllActions() final;
    bool Exists() const override { return _transform.Get() != nullptr; }

protected:
    // The node; NullReferenceError once it has been destroyed.
    platform::Transform& Node() const { return *_transform; }

private:
    platform::WeakHandle<platform::Transform> _transform;
    bool _local;
};

}  // namespace Alpha
