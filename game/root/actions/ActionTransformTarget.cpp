/*
 * Adapts one scene node to the action target interface through a weak handle. Position and
 * rotation pass the current _local flag to the shared node helpers on each call, so switching the
 * mode during an action changes the space of its next read or write. The run and stop calls use
 * this wrapper itself as the manager's key.
 */
#include "game/root/actions/ActionTransformTarget.hpp"

#include "game/root/actions/action_routing.hpp"
#include "game/root/actions/node_values.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/errors.hpp"

namespace Alpha {

ActionTransformTarget::ActionTransformTarget(platform::Transform& node, bool local) : _transform(&node), _local(local) {}

platform::Vector3 ActionTransformTarget::Scale() const {
    return Node().LocalScale();
}

void ActionTransformTarget::SetScale(platform::Vector3 scale) {
    // Does not consult _local: scale is parent-relative in both modes.
    Node().SetLocalScale(scale);
}

platform::Vector3 ActionTransformTarget::Position() const {
    return NodePosition(Node(), _local);
}

void ActionTransformTarget::SetPosition(platform::Vector3 position) {
    SetNodePosition(Node(), _local, position);
}

platform::Vector3 ActionTransformTarget::Rotation() const {
    return NodeRotation(Node(), _local);
}

void ActionTransformTarget::SetRotation(platform::Vector3 degrees) {
    SetNodeRotation(Node(), _local, degrees);
}

platform::Color ActionTransformTarget::Color() const {
    throw platform::NotSupportedError("Color is not supported by Transform component");
}

void ActionTransformTarget::SetColor(platform::Color) {
    throw platform::NotSupportedError("Color is not supported by Transform component");
}

bool ActionTransformTarget::Visible() const {
    return Node().Object().ActiveSelf();
}

void ActionTransformTarget::SetVisible(bool visible) {
    Node().Object().SetActive(visible);
}

void ActionTransformTarget::RunAction(std::shared_ptr<Action> action) {
    // The shared owner goes along so that the manager can keep the wrapper behind the reference
    // alive. It is made before the routing checks for shutdown, so a wrapper without a shared
    // owner raises even then.
    RouteRunAction(*this, std::move(action), shared_from_this());
}

void ActionTransformTarget::StopAction(const Action& action) {
    RouteStopAction(*this, action);
}

void ActionTransformTarget::StopAction(int tag) {
    RouteStopAction(*this, tag);
}

void ActionTransformTarget::StopAllActions() {
    RouteStopAllActions(*this);
}

}  // namespace Alpha
