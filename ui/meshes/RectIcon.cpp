/*
 * Puts an atlas sprite on a child object in front of a coloured rectangle and keeps the layer and
 * sorting order of the two in step.
 */
#include "ui/meshes/RectIcon.hpp"

#include "platform/engine/SceneObject.hpp"
#include "ui/controls/KSprite.hpp"

namespace Alpha {

void RectIcon::Build(platform::Vector3 size, platform::Color color, const std::string& collection,
                     const std::string& iconName) {
    RectMesh::Build({size.x, size.y}, color);
    platform::SceneObject& child = platform::SceneObject::Create("Icon", &Object());
    child.SetLayer(Object().Layer());
    _icon = &child.AddComponent<KSprite>();
    _icon->SetSortingOrder(SortingOrder());
    child.transform().SetLocalPosition({0.0f, 0.0f, -0.1f});
    _icon->Load(collection, iconName);
}

int RectIcon::Layer() const {
    return Object().Layer();
}

void RectIcon::SetLayer(int layer) {
    Object().SetLayer(layer);
    // The icon is null until the Build that takes an icon name has run; the inherited Build
    // overloads make a rectangle without one.
    if (_icon != nullptr) {
        _icon->SetLayer(layer);
    }
}

void RectIcon::SetSortingOrder(int order) {
    if (_icon != nullptr) {
        _icon->SetSortingOrder(order);
    }
    RectMesh::SetSortingOrder(order);
}

}  // namespace Alpha
