/*
 * Keeps a tree of map nodes beside the transform hierarchy and works out each node's displayed
 * colour from its own and its parent's. SetColor, AddChild and RemoveChild all end in
 * UpdateAndCascadeColor, which recurses through the listed children. Both directions of a link are
 * weak handles, so the tree owns no node. Transform and action calls are passed on to shared
 * helpers.
 */
#include "map/MapObject.hpp"

#include "game/root/actions/action_routing.hpp"
#include "game/root/actions/node_values.hpp"
#include "platform/engine/SceneObject.hpp"

#include <algorithm>

namespace Alpha {

void MapObject::SetColor(platform::Color color) {
    if (color == _color) {
        return;
    }
    _color = color;
    UpdateAndCascadeColor();
}

void MapObject::SetOpacity(float opacity) {
    SetColor({_color.r, _color.g, _color.b, opacity});
}

platform::Vector3 MapObject::Scale() const {
    return transform().LocalScale();
}

void MapObject::SetScale(platform::Vector3 scale) {
    transform().SetLocalScale(scale);
}

platform::Vector3 MapObject::Position() const {
    return NodePosition(transform(), _actionsLocalMode);
}

void MapObject::SetPosition(platform::Vector3 position) {
    SetNodePosition(transform(), _actionsLocalMode, position);
}

platform::Vector3 MapObject::Rotation() const {
    return NodeRotation(transform(), _actionsLocalMode);
}

void MapObject::SetRotation(platform::Vector3 degrees) {
    SetNodeRotation(transform(), _actionsLocalMode, degrees);
}

bool MapObject::Visible() const {
    return Object().ActiveSelf();
}

void MapObject::SetVisible(bool visible) {
    Object().SetActive(visible);
}

void MapObject::RunAction(std::shared_ptr<Action> action) {
    RouteRunAction(*this, std::move(action));
}

void MapObject::StopAction(const Action& action) {
    RouteStopAction(*this, action);
}

void MapObject::StopAction(int tag) {
    RouteStopAction(*this, tag);
}

void MapObject::StopAllActions() {
    RouteStopAllActions(*this);
}

// A parent found through the transforms is cached in _parent but does not list this node in its
// _children. Its colour changes therefore do not cascade here, and its RemoveChild returns false.
// The cached parent is kept while it lives, even if the transform is moved directly.
MapObject* MapObject::GetParent() {
    if (MapObject* parent = _parent.Get()) {
        return parent;
    }
    for (platform::Transform* node = transform().Parent(); node != nullptr; node = node->Parent()) {
        if (auto* found = node->Object().GetComponent<MapObject>()) {
            _parent = found;
            return found;
        }
    }
    _parent.Reset();
    return nullptr;
}

void MapObject::AddChild(MapObject& child) {
    // Adding a child to the parent that already lists it moves it to the end of the order.
    if (MapObject* old = child.GetParent()) {
        old->RemoveChild(child);
    }
    _children.emplace_back(&child);
    child._parent = this;
    child.transform().SetParent(&transform(), true);
    // Must follow the new _parent, as the displayed colour is computed from it.
    child.UpdateAndCascadeColor();
}

bool MapObject::RemoveChild(MapObject& child) {
    if (child.GetParent() != this) {
        return false;
    }
    const auto it = std::find_if(_children.begin(), _children.end(),
                                 [&child](const auto& entry) { return entry.Get() == &child; });
    if (it == _children.end()) {
        return false;
    }
    _children.erase(it);
    child._parent.Reset();
    // A child being destroyed goes with its hierarchy; moving its transform then would
    // change the tree the engine is taking apart.
    if (!child.IsDestroying()) {
        child.transform().SetParent(nullptr, true);
    }
    // Once detached, the child has no parent to multiply by and shows its own colour again.
    child.UpdateAndCascadeColor();
    return true;
}

void MapObject::RemoveFromParent() {
    if (MapObject* parent = GetParent()) {
        parent->RemoveChild(*this);
    }
}

std::vector<MapObject*> MapObject::GetChildren() const {
    std::vector<MapObject*> children;
    for (const auto& entry : _children) {
        if (MapObject* child = entry.Get()) {
            children.push_back(child);
        }
    }
    return children;
}

// An own alpha of 0.8 under a parent displaying 0.5 gives 0.4 when the parent cascades opacity,
// and stays 0.8 when it does not.
void MapObject::UpdateAndCascadeColor() {
    platform::Color shown = _color;
    if (MapObject* parent = GetParent()) {
        const platform::Color over = parent->_displayedColor;
        if (parent->CascadeColor) {
            shown.r *= over.r;
            shown.g *= over.g;
            shown.b *= over.b;
        }
        if (parent->CascadeOpacity) {
            shown.a *= over.a;
        }
    }
    const platform::Color before = _displayedColor;
    const bool rgbChanged = shown.r != before.r || shown.g != before.g || shown.b != before.b;
    const bool alphaChanged = shown.a != before.a;
    if (!rgbChanged && !alphaChanged) {
        return;
    }
    // Stored before the recursion because the children read it as their parent's colour.
    _displayedColor = shown;
    OnColorChanged();
    // Each kind of change needs its own flag: with the default flags a new alpha goes down, while
    // a change of red alone stops here.
    if ((rgbChanged && CascadeColor) || (alphaChanged && CascadeOpacity)) {
        for (MapObject* child : GetChildren()) {
            child->UpdateAndCascadeColor();
        }
    }
}

// Leaving the parent's list here keeps dead handles from piling up in it.
void MapObject::OnDestroy() {
    StopAllActions();
    RemoveFromParent();
}

}  // namespace Alpha
