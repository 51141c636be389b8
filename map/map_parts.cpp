/*
 * Finds map nodes among an owner's direct child objects by name or by prefix and makes them its
 * map children.
 */
#include "map/map_parts.hpp"

#include "map/MapObject.hpp"
#include "platform/engine/SceneObject.hpp"

namespace Alpha {

MapObject* AdoptPart(MapObject& owner, std::string_view name) {
    for (std::size_t i = 0; i < owner.transform().ChildCount(); ++i) {
        platform::SceneObject& child = owner.transform().GetChild(i).Object();
        if (child.Name() == name) {
            // An object of this name without a MapObject does not end the search; a later sibling
            // of the same name can still match.
            if (auto* part = child.GetComponent<MapObject>()) {
                owner.AddChild(*part);
                return part;
            }
        }
    }
    return nullptr;
}

std::vector<MapObject*> AdoptParts(MapObject& owner, std::string_view prefix) {
    std::vector<MapObject*> parts;
    for (std::size_t i = 0; i < owner.transform().ChildCount(); ++i) {
        platform::SceneObject& child = owner.transform().GetChild(i).Object();
        if (child.Name().starts_with(prefix)) {
            if (auto* part = child.GetComponent<MapObject>()) {
                parts.push_back(part);
            }
        }
    }
    // Adopted after the walk, so the loop by index never runs while AddChild is at work.
    for (MapObject* part : parts) {
        owner.AddChild(*part);
    }
    return parts;
}

}  // namespace Alpha
