/*
 * Lets actions drive the component's own scene node. Position and rotation go through the node
 * helpers, which receive the _local flag, while running and stopping are handed to the routing
 * functions with this component as the target.
 */
#include "game/root/actions/ActionObject.hpp"

#include "game/root/actions/action_routing.hpp"
#include "game/root/actions/node_values.hpp"
#include "platform/engine/SceneObject.hpp"

namespace Alpha {

platform::Vector3 ActionObject::Position() const {
    return NodePosition(transform(), _local);
}

void ActionObject::SetPosition(platform::Vector3 position) {
    SetNodePosition(transform(), _local, position);
}

platform::Vector3 ActionObject::Rotation() const {
    return NodeRotation(transform(), _local);
}

void ActionObject::SetRotation(platform::Vector3 degrees) {
    SetNodeRotation(transform(), _local, degrees);
}

// Reads the local scale whatever _local says, and SetScale writes the same one, so a scale
// action's values match.
platform::Vector3 ActionObject::Scale() const {
    return transform().LocalScale();
}

void ActionObject::SetScale(platform::Vector3 scale) {
    transform().SetLocalScale(scale);
}

bool ActionObject::Visible() const {
    return Object().ActiveSelf();
}

void ActionObject::SetVisible(bool visible) {
    Object().SetActive(visible);
}

void ActionObject::RunAction(std::shared_ptr<Action> action) {
    RouteRunAction(*this, std::move(action));
}

void ActionObject::StopAction(const Action& action) {
    RouteStopAction(*this, action);
}

void ActionObject::StopAction(int tag) {
    RouteStopAction(*this, tag);
}

void ActionObject::StopAllActions() {
    RouteStopAllActions(*this);
}

// The manager's entry holds a bare pointer to its target, so running actions must be stopped
// before this component goes away.
void ActionObject::OnDestroy() {
    StopAllActions();
}

}  // namespace Alpha
