#pragma once

#include "platform/engine/Vector3.hpp"

namespace platform {
class Transform;
}

// The node values every action target reads and writes the same way: positions and
// rotations (Euler degrees in [0, 360)) relative to the parent in local mode, else in the
// world; scales always relative to the parent.
namespace Alpha {

platform::Vector3 NodePosition(const platform::Transform& node, bool local);
void SetNodePosition(platform::Transform& node, bool local, platform::Vector3 position);
platform::Vector3 NodeRotation(const platform::Transform& node, bool local);
void SetNodeRotation(platform::Transform& node, bool local, platform::Vector3 degrees);

}  // namespace Alpha
