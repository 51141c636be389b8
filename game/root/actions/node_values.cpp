/*
 * Chooses between a node's parent-relative and world values by one flag. Reads and writes must use
 * the same flag, or a value taken in one space is applied in the other.
 */
#include "game/root/actions/node_values.hpp"

#include "platform/engine/Transform.hpp"

namespace Alpha {

platform::Vector3 NodePosition(const platform::Transform& node, bool local) {
    // Under an unrotated, unscaled parent at x = 5, a child at local x = 2 reads 2 when local and
    // 7 otherwise.
    return local ? node.LocalPosition() : node.Position();
}

void SetNodePosition(platform::Transform& node, bool local, platform::Vector3 position) {
    if (local) {
        node.SetLocalPosition(position);
    } else {
        node.SetPosition(position);
    }
}

platform::Vector3 NodeRotation(const platform::Transform& node, bool local) {
    return local ? node.LocalEulerAngles() : node.EulerAngles();
}

void SetNodeRotation(platform::Transform& node, bool local, platform::Vector3 degrees) {
    if (local) {
        node.SetLocalEulerAngles(degrees);
    } else {
        node.SetEulerAngles(degrees);
    }
}

}  // namespace Alpha
