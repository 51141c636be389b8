#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <string_view>
#include <vector>

namespace platform {

class SceneObject;

// Keeps one child object per attach point of its object's sprite, named after the point
// and placed at it (position times the sprite's scale, z as given, turned by the point's
// angle), so that other objects can be parented to the points. Refresh() follows a new
// sprite or changed point data; children of points the sprite no longer has are left in
// place.
class SpriteAttachPoints : public Component {
public:
    void Refresh();
    // The child of the named point, or null.
    SceneObject* Point(std::string_view name) const;

protected:
    void Awake() override { Refresh(); }

private:
    std::vector<WeakHandle<SceneObject>> _points;
};

}  // namespace platform
